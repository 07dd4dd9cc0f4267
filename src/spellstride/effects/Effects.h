// The effects switch, and the camera shake every effect asks for. With the switch off no effect
// plays, which shows that none of them changes what the game does.
#pragma once

namespace engine {
class World;
}

// Kept as the world's state (World::state), so a test's worlds and a host's each have their own.
struct EffectsSwitch {
  bool on = true;
};

bool effectsOn(engine::World& world);
// Shakes what the main camera shows, when it has a CameraShake, effects are on and the player
// has not asked for reduced motion.
void shakeMainCamera(engine::World& world, float strength);
