// The sphere in world space.
#include "engine/physics/sphere_collider.h"

#include "engine/core/reflect_json.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Scales the radius by the largest absolute scale axis, so the sphere stays round under uneven or
// mirrored scale: radius 0.5 at scale (1, -3, 2) gives 1.5.
Shape SphereCollider::shapeAt(const WorldPose& pose) const {
  const glm::vec3 s = glm::abs(pose.scale);
  return Capsule{pose.point, pose.point, std::abs(radius) * std::max({s.x, s.y, s.z})};
}

void SphereCollider::reflect(Fields<SphereCollider>& f) {
  reflectCollider(f);
  f.field("radius", &SphereCollider::radius);
}

}  // namespace engine
