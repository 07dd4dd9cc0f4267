// Scene queries against the 3D colliders of the running world.
#pragma once

#include "engine/core/layer_mask.h"
#include "engine/physics/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
 public:
  // The nearest enabled collider on a layer of `mask` that the ray meets within maxDistance
  // (infinity for no limit). Colliders the ray starts inside are not hit. False, with `hit`
  // untouched, when nothing is hit or there is no running world.
  static bool raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit& hit,
                      QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace engine
