// The capsule in world space: the height scales with its axis, the radius with the larger of
// the two other axes.
#include "engine/physics/capsule_collider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>

namespace engine {

// The result indexes vector components in shapeAt, so it must stay within 0 to 2 even when the
// enum holds another number.
int CapsuleCollider::axisIndex() const {
  const int axis = static_cast<int>(direction);
  if (axis >= 0 && axis <= 2) return axis;
  if (!warnedDirection_) {
    // Mutable, so this const method can set it. It is not cleared again: each collider warns once,
    // even if its direction is corrected and later goes bad again.
    warnedDirection_ = true;
    log::warning("PHYSICS: CapsuleCollider on '" + object().name + "' has direction " + std::to_string(axis) +
                 "; expected 0 (X), 1 (Y) or 2 (Z); using Y");
  }
  return 1;
}

Shape CapsuleCollider::shapeAt(const WorldPose& pose) const {
  const int axis = axisIndex();
  const glm::vec3 s = glm::abs(pose.scale);
  glm::vec3 local(0.0f);
  local[axis] = 1.0f;
  // The remainder wraps to the two other axes: for Y (1) they are 2 and 0. With scale (2, 3, 1),
  // radius 0.5 and height 2, the capsule gets radius 1 and height 6.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  return capsuleAlong(pose.point, pose.rotation * local, radius * across, height * s[axis]);
}

void CapsuleCollider::reflect(Fields<CapsuleCollider>& f) {
  reflectCollider(f);
  f.field("radius", &CapsuleCollider::radius);
  f.field("height", &CapsuleCollider::height);
  f.field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
