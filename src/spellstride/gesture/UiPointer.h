// Whether the pointer is the pause's rather than the game's this frame, so a tap on the pause
// button, or on the panel it opens, never also draws, steers or casts.
#pragma once

namespace engine {
class World;
}

class UiPointer {
 public:
  // While the game is paused, and through a press that began on a control marked KeepsPress.
  static bool Owns(engine::World& world);
};
