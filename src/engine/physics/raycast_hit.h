// What a ray cast reports, and whether it may stop at trigger volumes.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// Triggers are hit by default, as designers expect from the usual engines.
enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;  // valid for the rest of the frame at least
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, facing the ray
  float distance = 0.0f;   // from the ray's origin
};

}  // namespace engine
