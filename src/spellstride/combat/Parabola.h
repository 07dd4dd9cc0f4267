// A thrown arc: a straight line from start to end lifted by a parabola of a given height.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Parabola {
 public:
  // The straight part stops at the end (t clamped to 0..1); the arc does not, so past t = 1
  // the point keeps falling.
  static glm::vec3 ParabolaThrow(glm::vec3 start, glm::vec3 end, float height, float t);
  static glm::vec2 ParabolaThrow(glm::vec2 start, glm::vec2 end, float height, float t);
};
