// Ray tests against the world primitives. A ray that starts inside a shape does not hit it,
// so a cast from within a trigger volume sees what lies beyond.
#pragma once

#include "engine/physics/shape.h"

#include <optional>

namespace engine {

struct ShapeHit {
  float distance = 0.0f;
  glm::vec3 normal{0.0f};
};

// `direction` is unit length; hits farther than maxDistance are misses.
std::optional<ShapeHit> raycast(const Shape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance);
bool rayReaches(const Bounds& box, glm::vec3 origin, glm::vec3 direction, float maxDistance);

}  // namespace engine
