// Where content sits in a box: text alignment and the alignment of laid-out children.
#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <string_view>

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

inline std::array<std::string_view, 9> enumNames(TextAnchor) {
  return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
          "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// 0, 0.5 or 1 across (left to right) and up (bottom to top).
inline glm::vec2 anchorFraction(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
