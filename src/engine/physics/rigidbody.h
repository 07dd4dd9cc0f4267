// A body the physics step moves: gravity, forces and explosions change its velocity, and it
// stops at solid colliders. Colliders on its object and below (without a body of their own)
// are its shape. A kinematic body is moved by code and never pushed.
//
// Kept small on purpose: bodies do not rotate, moving bodies pass through one another (so
// ragdoll parts and broken pieces never fight), and a body ignores the colliders of the
// bodies above and below it in the hierarchy (its own rig).
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace engine {

enum class ForceMode {
  Force,          // mass-scaled, spread over one physics step
  Acceleration,   // like Force, ignoring mass
  Impulse,        // mass-scaled, all at once
  VelocityChange  // all at once, ignoring mass
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  float drag = 0.0f;  // fraction of the velocity lost per second
  bool isKinematic = false;
  bool useGravity = true;
  glm::vec3 velocity{0.0f};

  // Takes effect at the next physics step; ignored by kinematic bodies.
  void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `explosionPosition` that falls off linearly to nothing at
  // `explosionRadius` (a radius of 0 pushes with full strength at any distance). The
  // direction is taken from a centre lowered by `upwardsModifier`, which lifts what it pushes.
  void addExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // The physics step: this step's forces, gravity and drag applied to the velocity.
  void integrate(float dt, glm::vec3 gravity);

  void onEnable() final;
  void onDisable() final;

  static void reflect(Fields<Rigidbody>& f);

 private:
  float inverseMass();

  glm::vec3 acceleration_{0.0f};    // from Force and Acceleration, for one step
  glm::vec3 velocityChange_{0.0f};  // from Impulse and VelocityChange
  bool warnedMass_ = false;
};

}  // namespace engine
