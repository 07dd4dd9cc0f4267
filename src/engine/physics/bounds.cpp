// Axis-aligned box tests.
#include "engine/physics/bounds.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <cmath>

namespace engine {

// Corners 0 and 4 on an axis give center 2 and extent 2. Swapped corners give extent -2, and
// contains then rejects every point.
Bounds Bounds::fromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

// Points on a face count as inside; a NaN coordinate fails the comparison.
bool Bounds::contains(glm::vec3 point) const { return glm::all(glm::lessThanEqual(glm::abs(point - center), extents)); }

Bounds Bounds::encapsulate(const Bounds& other) const {
  return fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::finite() const {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(center[i]) || !std::isfinite(extents[i])) return false;
  return true;
}

}  // namespace engine
