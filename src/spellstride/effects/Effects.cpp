// The switch lives in the world, so a test's worlds and a host's each have their own.
#include "spellstride/effects/Effects.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "spellstride/core/ReducedMotion.h"

bool effectsOn(engine::World& world) { return world.state<EffectsSwitch>().on; }

void shakeMainCamera(engine::World& world, float strength) {
  if (!effectsOn(world) || world.state<ReducedMotion>().on) return;
  if (auto* camera = engine::Camera::main(world))
    if (auto* shake = camera->getComponent<engine::CameraShake>()) shake->shake(strength);
}
