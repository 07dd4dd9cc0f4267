// One collider as the physics step sees it: its world shape this step and what moves it.
#pragma once

#include "engine/physics/shape.h"

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

struct SimulatedCollider {
  Collider* collider = nullptr;
  Shape shape;
  Bounds bounds;
  Rigidbody* body = nullptr;  // the nearest simulated body on its object or above
  bool solid = false;         // not a trigger
  bool moves = false;         // has a body or moves itself: it can wake triggers
  bool valid = false;         // its transform gave a usable (finite) shape
  bool changed = true;        // differs from what the previous step saw
  std::uint64_t placement = 0;  // which of its collider's placements the shape is
};

}  // namespace engine
