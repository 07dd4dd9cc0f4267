// A half-line in world space: what ray casts take and what cameras make from screen points.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length; queries normalise it

  // The point `distance` units along the normalised direction.
  glm::vec3 pointAt(float distance) const { return origin + glm::normalize(direction) * distance; }
};

}  // namespace engine
