// The root of a UI tree: its rect is the whole screen. Canvases with a higher sortingOrder draw
// on top; with scale-with-screen-size, authored pixel sizes follow a reference resolution.
#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>

#include <array>
#include <string_view>

namespace engine {

struct Screen;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline std::array<std::string_view, 2> enumNames(CanvasScaleMode) {
  return {"ConstantPixelSize", "ScaleWithScreenSize"};
}

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;                      // constant pixel size
  glm::vec2 referenceResolution{800.0f, 600.0f};  // scale with screen size
  float matchWidthOrHeight = 0.0f;               // 0 follows the width, 1 the height

  // Screen pixels per canvas unit; never zero.
  float effectiveScale(const Screen& screen) const;

  static void reflect(Fields<Canvas>& f);
};

}  // namespace engine
