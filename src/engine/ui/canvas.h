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
  int sortingOrder = 0;  // drawing order only, no part of the layout

  // The scaler; each setter lays the UI out again at its next update.
  CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
  float scaleFactor() const { return scaleFactor_; }
  glm::vec2 referenceResolution() const { return referenceResolution_; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void setUiScaleMode(CanvasScaleMode mode);
  void setScaleFactor(float factor);
  void setReferenceResolution(glm::vec2 resolution);
  void setMatchWidthOrHeight(float match);

  // Screen pixels per canvas unit; never zero.
  float effectiveScale(const Screen& screen) const;

  static void reflect(Fields<Canvas>& f);

 private:
  CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1.0f;                       // constant pixel size
  glm::vec2 referenceResolution_{800.0f, 600.0f};  // scale with screen size
  float matchWidthOrHeight_ = 0.0f;                // 0 follows the width, 1 the height
};

}  // namespace engine
