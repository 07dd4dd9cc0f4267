// Colliders join the simulation while enabled and active, and leave it on disable or destroy.
#include "engine/physics/collider.h"

#include "engine/core/world.h"
#include "engine/physics/physics_service.h"

namespace engine {

void Collider::onEnable() { world().service<PhysicsService>().add(*this); }

void Collider::onDisable() { world().service<PhysicsService>().remove(*this); }

const Collider::Placed& Collider::placed() const {
  const bool moved = pose_.update(transform(), center);
  const std::array<float, 3> fields = shapeFields();
  if (moved || !placed_ || !sameBits(fields, shapeFields_)) {
    const Shape shape = shapeAt(pose_.pose());
    const Bounds box = boundsOf(shape);
    placed_ = Placed{shape, box, box.finite(), ++placements_};
    shapeFields_ = fields;
  }
  return *placed_;
}

}  // namespace engine
