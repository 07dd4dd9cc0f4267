// Colliders join the simulation while enabled and active, and leave it on disable or destroy.
#include "platform/physics/collider.h"

#include "platform/physics/physics_service.h"
#include "platform/world.h"

namespace engine {

void Collider::onEnable() { world().service<PhysicsService>().add(*this); }

void Collider::onDisable() { world().service<PhysicsService>().remove(*this); }

}  // namespace engine
