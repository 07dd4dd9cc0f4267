// An axis-aligned box in world space: a collider's world bounds and the broad phase's unit.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <glm/vector_relational.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size on each axis

  static Bounds fromMinMax(glm::vec3 min, glm::vec3 max);

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  bool contains(glm::vec3 point) const;
  // Inline: the broad phase and the controller's queries test it many thousand times a step.
  bool intersects(const Bounds& other) const {
    return glm::all(glm::lessThanEqual(glm::abs(other.center - center), extents + other.extents));
  }
  // The smallest box holding both.
  Bounds encapsulate(const Bounds& other) const;
  Bounds expanded(float margin) const { return {center, extents + glm::vec3(margin)}; }
  // NaN or infinite coordinates would poison every comparison that sorts or tests boxes.
  bool finite() const;
};

}  // namespace engine
