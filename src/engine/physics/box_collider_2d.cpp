// The rectangle in world space.
#include "engine/physics/box_collider_2d.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

int BoxCollider2D::layer() const { return object().layer; }

// Does not look at the enabled state, so a disabled collider still answers. The object's z
// position and z scale play no part.
bool BoxCollider2D::overlapPoint(glm::vec2 point) const {
  const glm::vec3 position = transform().position();
  const glm::vec3 scale = transform().lossyScale();
  const glm::vec2 s(scale.x, scale.y);
  // The offset keeps the sign of the scale, so on a mirrored object (scale.x -1) an offset of 2
  // lands at -2.
  const glm::vec2 centre = glm::vec2(position.x, position.y) + offset * s;
  // A negative half size would reject every point, hence the absolute value.
  return glm::all(glm::lessThanEqual(glm::abs(point - centre), glm::abs(size * s) * 0.5f));
}

void BoxCollider2D::onEnable() { world().service<PhysicsService>().add(*this); }

void BoxCollider2D::onDisable() { world().service<PhysicsService>().remove(*this); }

void BoxCollider2D::reflect(Fields<BoxCollider2D>& f) {
  f.field("size", &BoxCollider2D::size);
  f.field("offset", &BoxCollider2D::offset);
  f.field("isTrigger", &BoxCollider2D::isTrigger);
}

}  // namespace engine
