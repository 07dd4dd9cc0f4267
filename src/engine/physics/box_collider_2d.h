// A rectangle in the x-y plane for 2D point tests (the drawing canvas). It sits at the
// object's world position and stretches with its world scale; rotation is not applied.
#pragma once

#include "engine/core/component.h"

#include <glm/vec2.hpp>

namespace engine {

class BoxCollider2D : public Component {
 public:
  glm::vec2 size{1.0f};
  glm::vec2 offset{0.0f};  // of the rectangle's centre from the object's origin, local units
  bool isTrigger = false;

  int layer() const;
  // Edges count as inside.
  bool overlapPoint(glm::vec2 point) const;

  void onEnable() final;
  void onDisable() final;

  static void reflect(Fields<BoxCollider2D>& f);
};

}  // namespace engine
