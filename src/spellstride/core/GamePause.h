// The game's own pause: game time stands still while any reason holds it. The pause panel
// holds one reason, the front door that covers the first level until play starts another.
#pragma once

#include <bitset>

namespace engine {
class World;
}

enum class PauseReason { Player, FrontDoor, Count };

class GamePause {
 public:
  // Game time stops at the first reason held and runs again at the scale it had when the
  // last one is released. Holding a held reason, or releasing a free one, changes nothing.
  static void Hold(engine::World& world, PauseReason reason);
  static void Release(engine::World& world, PauseReason reason);
  static bool IsPaused(engine::World& world);
  static bool IsHeld(engine::World& world, PauseReason reason);

 private:
  std::bitset<static_cast<std::size_t>(PauseReason::Count)> held_;
  float resumeScale_ = 1.0f;
};
