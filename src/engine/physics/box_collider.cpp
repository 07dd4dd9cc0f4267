// The box in world space: rotated and scaled by the object's transform.
#include "engine/physics/box_collider.h"

#include "engine/core/reflect_json.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

Shape BoxCollider::shapeAt(const WorldPose& pose) const {
  return Obb{pose.point, glm::mat3_cast(pose.rotation), glm::abs(size * pose.scale) * 0.5f};
}

void BoxCollider::reflect(Fields<BoxCollider>& f) {
  reflectCollider(f);
  f.field("size", &BoxCollider::size);
}

}  // namespace engine
