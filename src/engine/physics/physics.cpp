// Queries forwarded to the running world's physics service.
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

namespace engine {

bool Physics::raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit, QueryTriggers triggers) {
  World* world = World::current();
  if (!world) return false;
  const auto found = world->service<PhysicsService>().raycast(ray, maxDistance, mask, triggers);
  if (found) hit = *found;
  return found.has_value();
}

}  // namespace engine
