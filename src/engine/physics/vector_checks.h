// Guards for values that come from scenes and game code: NaN and infinity must never reach
// a sort or a transform.
#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

inline bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Length without overflow or underflow, for vectors near either end of the float range.
inline float safeLength(glm::vec3 v) {
  const glm::vec3 a = glm::abs(v);
  const float scale = std::max({a.x, a.y, a.z});
  return scale > 0.0f ? scale * glm::length(v / scale) : 0.0f;
}

}  // namespace engine
