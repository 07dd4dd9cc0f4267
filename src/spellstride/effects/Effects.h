// The effects switch, and the camera shake every effect asks for. With the switch off no effect
// plays, which shows that none of them changes what the game does.
#pragma once

#include "engine/core/service.h"

namespace engine {
class World;
}

struct EffectsSwitch : engine::Service {
  bool on = true;
};

bool effectsOn(engine::World& world);
// Shakes what the main camera shows, when it has a CameraShake and effects are on.
void shakeMainCamera(engine::World& world, float strength);
