// One line per physics component type.
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// Ties six component classes to fixed string names in the type registry. The strings are
// independent of the C++ class names, so a class can be renamed freely, while changing a string
// breaks the match with files that store the old one.
void registerPhysicsTypes() {
  types().component<BoxCollider>("BoxCollider");
  types().component<SphereCollider>("SphereCollider");
  types().component<CapsuleCollider>("CapsuleCollider");
  types().component<CharacterController>("CharacterController");
  types().component<Rigidbody>("Rigidbody");
  types().component<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
