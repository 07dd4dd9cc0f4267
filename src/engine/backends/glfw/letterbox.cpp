// The letterbox fit and its inverse for pointer positions.
#include "engine/backends/glfw/letterbox.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The smaller of the two axis ratios is the scale, so neither side overflows the window. A 400 by
// 300 picture in 1000 by 700 scales by 2.33 to 933 by 700, placed at x 33, y 0; flooring leaves
// the odd pixel to the right bar.
Letterbox Letterbox::fit(glm::ivec2 outer, glm::ivec2 inner) {
  Letterbox box;
  if (outer.x <= 0 || outer.y <= 0 || inner.x <= 0 || inner.y <= 0) return box;
  box.inner_ = glm::vec2(inner);
  const float scale = std::min(static_cast<float>(outer.x) / static_cast<float>(inner.x),
                               static_cast<float>(outer.y) / static_cast<float>(inner.y));
  // At least one pixel per side, even when rounding gives zero, so toPicture can divide by the
  // size.
  const float w = std::max(1.0f, std::round(static_cast<float>(inner.x) * scale));
  const float h = std::max(1.0f, std::round(static_cast<float>(inner.y) * scale));
  box.viewport_ = {std::floor((static_cast<float>(outer.x) - w) * 0.5f),
                   std::floor((static_cast<float>(outer.y) - h) * 0.5f), w, h};
  return box;
}

glm::vec2 Letterbox::toPicture(glm::vec2 windowPoint) const {
  if (viewport_.width <= 0.0f || viewport_.height <= 0.0f) return glm::vec2(0.0f);
  const glm::vec2 p = (windowPoint - viewport_.min()) / viewport_.size() * inner_;
  return glm::clamp(p, glm::vec2(0.0f), inner_);
}

}  // namespace engine
