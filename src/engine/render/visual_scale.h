// Draws an object and everything below it larger (or smaller) than its colliders, scaled about
// a pivot, so a figure reads at a distance while the rules still meet the authored shapes.
#pragma once

#include "engine/core/component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

class VisualScale : public Component {
 public:
  glm::vec3 scale{1.0f};
  glm::vec3 pivot{0.0f};  // in the object's own axes and units (its scale left out); the point that stays where it is

  // What the renderer applies to a world point of `t`: every enabled VisualScale on `t` and
  // its ancestors, nearest last; the identity when there is none.
  static glm::mat4 of(const Transform& t);

  static void reflect(Fields<VisualScale>& f);
};

}  // namespace engine
