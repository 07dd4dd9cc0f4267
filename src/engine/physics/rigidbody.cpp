// Forces on a body, and its velocity through one physics step.
#include "engine/physics/rigidbody.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/vector_checks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
// Forces gather between steps in two accumulators, one scaled by the step length and one applied
// whole, and integrate turns both into velocity once and clears them. Explosions go through
// addForce and so share its modes and its kinematic check. Only velocity changes here, not
// position. Enabling and disabling joins and leaves the physics service, and disabling also drops
// forces that have not been applied yet.
void Rigidbody::onEnable() { world().service<PhysicsService>().add(*this); }

void Rigidbody::onDisable() {
  world().service<PhysicsService>().remove(*this);
  acceleration_ = velocityChange_ = glm::vec3(0.0f);
}

// Zero, negative, infinite and NaN masses all fall back to 1, which keeps the division from
// putting infinity or NaN into the velocity.
float Rigidbody::inverseMass() {
  if (mass > 0.0f && std::isfinite(mass)) return 1.0f / mass;
  if (!warnedMass_) {
    warnedMass_ = true;
    log::warning("PHYSICS: Rigidbody on '" + object().name + "' has mass " + std::to_string(mass) +
                 "; it needs a positive mass, using 1");
  }
  return 1.0f;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
  if (!finite(force)) {
    log::warning("PHYSICS: Rigidbody.AddForce on '" + object().name + "' ignored a force that is not a number");
    return;
  }
  // Returning before anything is stored means a body that later stops being kinematic does not
  // release a backlog of forces.
  if (isKinematic) return;
  switch (mode) {
    // With mass 2 and a step of 0.02, a Force of 10 adds 10 / 2 * 0.02 = 0.1 to the velocity,
    // while an Impulse of 10 adds 5.
    case ForceMode::Force: acceleration_ += force * inverseMass(); break;
    case ForceMode::Acceleration: acceleration_ += force; break;
    case ForceMode::Impulse: velocityChange_ += force * inverseMass(); break;
    case ForceMode::VelocityChange: velocityChange_ += force; break;
  }
}

void Rigidbody::addExplosionForce(float explosionForce, glm::vec3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!std::isfinite(explosionForce) || !finite(explosionPosition) || !std::isfinite(explosionRadius) ||
      !std::isfinite(upwardsModifier)) {
    log::warning("PHYSICS: Rigidbody.AddExplosionForce on '" + object().name +
                 "' ignored an explosion with a value that is not a number");
    return;
  }
  const glm::vec3 at = transform().position();
  const float distance = glm::length(at - explosionPosition);
  if (explosionRadius > 0.0f && distance > explosionRadius) return;
  // Distance is measured from the real centre, not the lowered one: radius 10 and distance 4 leave
  // 0.6 of the force.
  const float falloff = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
  const glm::vec3 away = at - (explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f));
  const float length = glm::length(away);
  // A body right at the centre has no "away": it goes up.
  const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  addForce(direction * explosionForce * falloff, mode);
}

void Rigidbody::integrate(float dt, glm::vec3 gravity) {
  if (!finite(velocity)) {
    log::warning("PHYSICS: Rigidbody on '" + object().name + "' had a velocity that is not a number; stopped it");
    velocity = glm::vec3(0.0f);
  }
  const glm::vec3 fall = useGravity ? gravity : glm::vec3(0.0f);
  velocity += (acceleration_ + fall) * dt + velocityChange_;
  // The clamp makes strong drag stop the body instead of reversing it: drag 60 at a step of 0.02
  // would give a factor of -0.2, which becomes 0.
  velocity *= std::clamp(1.0f - drag * dt, 0.0f, 1.0f);
  acceleration_ = velocityChange_ = glm::vec3(0.0f);
}

void Rigidbody::reflect(Fields<Rigidbody>& f) {
  f.field("mass", &Rigidbody::mass);
  f.field("drag", &Rigidbody::drag);
  f.field("isKinematic", &Rigidbody::isKinematic);
  f.field("useGravity", &Rigidbody::useGravity);
}

}  // namespace engine
