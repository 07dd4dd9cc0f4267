// The canvas scale rule.
#include "engine/ui/canvas.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

#include <cmath>

namespace engine {

float Canvas::effectiveScale(const Screen& screen) const {
  float scale = scaleFactor;
  if (uiScaleMode == CanvasScaleMode::ScaleWithScreenSize && referenceResolution.x > 0.0f &&
      referenceResolution.y > 0.0f && screen.width > 0 && screen.height > 0) {
    // Interpolating the logarithms keeps a match of 0.5 fair to both axes.
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    scale = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
  }
  return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

void Canvas::reflect(Fields<Canvas>& f) {
  f.field("sortingOrder", &Canvas::sortingOrder);
  f.field("uiScaleMode", &Canvas::uiScaleMode);
  f.field("scaleFactor", &Canvas::scaleFactor);
  f.field("referenceResolution", &Canvas::referenceResolution);
  f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
