// 2D queries forwarded to the running world's physics service.
#include "engine/physics/physics_2d.h"

#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

namespace engine {

BoxCollider2D* Physics2D::overlapPoint(glm::vec2 point, LayerMask mask) {
  World* world = World::current();
  return world ? world->service<PhysicsService>().overlapPoint(point, mask) : nullptr;
}

}  // namespace engine
