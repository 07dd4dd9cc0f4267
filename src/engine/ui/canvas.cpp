// The canvas scale rule.
#include "engine/ui/canvas.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"

#include <cmath>

namespace engine {

void Canvas::setUiScaleMode(CanvasScaleMode mode) { UILayout::change(*this, uiScaleMode_, mode); }
void Canvas::setScaleFactor(float factor) { UILayout::change(*this, scaleFactor_, factor); }
void Canvas::setReferenceResolution(glm::vec2 resolution) { UILayout::change(*this, referenceResolution_, resolution); }
void Canvas::setMatchWidthOrHeight(float match) { UILayout::change(*this, matchWidthOrHeight_, match); }

float Canvas::effectiveScale(const Screen& screen) const {
  float scale = scaleFactor_;
  // A zero or negative size would make the logarithms below infinite or undefined, so such input
  // keeps the plain scale factor.
  if (uiScaleMode_ == CanvasScaleMode::ScaleWithScreenSize && referenceResolution_.x > 0.0f &&
      referenceResolution_.y > 0.0f && screen.width > 0 && screen.height > 0) {
    // Interpolating the logarithms keeps a match of 0.5 fair to both axes.
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution_.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution_.y);
    // On a 1600x600 screen with an 800x600 reference the logarithms are 1 and 0: match 0 gives a
    // scale of 2, match 1 gives 1, and 0.5 gives about 1.41.
    scale = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight_);
  }
  // Also catches a zero, negative or non-finite scaleFactor_, so callers can divide by the result.
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::reflect(Fields<Canvas>& f) {
  f.field("sortingOrder", &Canvas::sortingOrder);
  f.field("uiScaleMode", &Canvas::uiScaleMode_);
  f.field("scaleFactor", &Canvas::scaleFactor_);
  f.field("referenceResolution", &Canvas::referenceResolution_);
  f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

}  // namespace engine
