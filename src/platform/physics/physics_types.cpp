// One line per physics component type.
#include "platform/physics/physics_types.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/type_registry.h"

namespace engine {

// Enters the colliders, the character controller and the rigid body in the shared type registry,
// each under a string equal to its class name. All of them go in as components, none as an asset,
// through independent calls.
void registerPhysicsTypes() {
  types().component<BoxCollider>("BoxCollider");
  types().component<SphereCollider>("SphereCollider");
  types().component<CapsuleCollider>("CapsuleCollider");
  types().component<CharacterController>("CharacterController");
  types().component<Rigidbody>("Rigidbody");
  types().component<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
