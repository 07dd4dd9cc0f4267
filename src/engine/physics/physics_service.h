// The physics service: the colliders and bodies in the simulation, the fixed step (move
// bodies, then find trigger enters and exits and call them), and the queries behind
// Physics::raycast, Physics2D::overlapPoint and CharacterController::move.
#pragma once

#include "engine/core/layer_mask.h"
#include "engine/core/service.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/simulated_collider.h"
#include "engine/physics/trigger_tracker.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class BoxCollider2D;

class PhysicsService : public Service {
 public:
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void fixedStep(World& world) override;

  std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers) const;
  BoxCollider2D* overlapPoint(glm::vec2 point, LayerMask mask) const;
  // Shapes of the solid colliders whose bounds touch `region`, leaving out `self` and its
  // children.
  std::vector<Shape> solidShapesNear(const Bounds& region, const Object& self) const;
  std::size_t triggerOverlapCount() const { return triggers_.overlapCount(); }

  // From the components' enable and disable hooks.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Rigidbody& body);
  void remove(Rigidbody& body);
  void add(BoxCollider2D& collider);
  void remove(BoxCollider2D& collider);

 private:
  void snapshot();
  void refreshMoved();
  void noteChanges();
  SimulatedCollider simulate(Collider& collider) const;
  Rigidbody* bodyOf(const Collider& collider) const;
  std::vector<TriggerPair> triggerPairs() const;

  std::vector<Collider*> colliders_;  // in the order they joined, for repeatable results
  std::vector<Rigidbody*> bodies_;
  std::unordered_map<const Object*, Rigidbody*> bodyByObject_;
  std::vector<BoxCollider2D*> colliders2d_;
  std::vector<SimulatedCollider> step_;  // this step's view of colliders_
  TriggerTracker triggers_;
  std::uint64_t nextId_ = 0;
  std::uint64_t stepCount_ = 0;
  bool bodiesChanged_ = false;  // colliders may have changed bodies: recheck every pair
  std::uint64_t bodiesVersion_ = 0;  // moves on with every body added or removed
};

}  // namespace engine
