// Point tests against the 2D colliders of the running world.
#pragma once

#include "engine/core/layer_mask.h"

#include <glm/vec2.hpp>

namespace engine {

class BoxCollider2D;

class Physics2D {
 public:
  // The first enabled BoxCollider2D (in the order they were enabled) on a layer of `mask`
  // whose rectangle holds the point; triggers count. None without a running world.
  static BoxCollider2D* overlapPoint(glm::vec2 point, LayerMask mask);
};

}  // namespace engine
