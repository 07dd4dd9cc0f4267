// The box in world space: rotated and scaled by the object's transform.
#include "platform/physics/box_collider.h"

#include "platform/transform.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

Shape BoxCollider::worldShape() const {
  const Transform& t = transform();
  return Obb{worldCenter(), glm::mat3_cast(t.rotation()), glm::abs(size * t.lossyScale()) * 0.5f};
}

}  // namespace engine
