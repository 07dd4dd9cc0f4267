// The sphere in world space.
#include "platform/physics/sphere_collider.h"

#include "platform/transform.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Describes the sphere as a capsule whose ends coincide; radius 0.5 under scale (1, -3, 2) gives a
// radius of 1.5.
Shape SphereCollider::worldShape() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  const glm::vec3 c = worldCenter();
  return Capsule{c, c, std::abs(radius) * std::max({s.x, s.y, s.z})};
}

}  // namespace engine
