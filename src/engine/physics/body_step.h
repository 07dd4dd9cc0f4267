// Moves the non-kinematic bodies through one physics step and stops them at solid colliders.
#pragma once

#include "engine/physics/simulated_collider.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// Returns whether any body moved; the shapes of moved colliders are then stale.
bool stepBodies(const std::vector<SimulatedCollider>& colliders, const std::vector<Rigidbody*>& bodies, float dt,
                glm::vec3 gravity);

}  // namespace engine
