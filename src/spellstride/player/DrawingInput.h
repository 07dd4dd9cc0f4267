// When a drawing starts and ends, by the platform's rules: desktop follows the left mouse
// button, touch devices the first touch (a cancelled touch does not end a drawing).
#pragma once

#include "engine/input/input.h"

#include <glm/vec2.hpp>

class DrawingInput {
 public:
  static bool StartsThisFrame(const engine::InputState& input);
  static bool EndsThisFrame(const engine::InputState& input);
  // The mouse on desktop; the first touch on touch devices, or (0, 0) with no touch.
  static glm::vec2 ScreenPoint(const engine::InputState& input);
};
