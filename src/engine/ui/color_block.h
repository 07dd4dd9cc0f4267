// The tints a control puts over its graphic in each state.
#pragma once

#include "engine/core/reflect.h"

#include <glm/vec4.hpp>

namespace engine {

struct ColorBlock {
  glm::vec4 normalColor{1.0f};
  glm::vec4 highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
  glm::vec4 pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
  glm::vec4 disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1.0f;

  static void reflect(Fields<ColorBlock>& f);
};

}  // namespace engine
