// One part's share of an enemy's telegraph: how far it turns about a pivot, moves and grows
// once the telegraph is full.
#pragma once

#include "engine/core/reflect.h"

#include <glm/vec3.hpp>

#include <string>

struct TelegraphPose {
  // Named, not referred to: the first object of that name below the enemy, so a part keeps
  // its telegraph whatever detail is added to the figure around it.
  std::string Part;
  glm::vec3 Pivot{0.0f};     // in the part's parent's space: a shoulder, a hip
  glm::vec3 Rotation{0.0f};  // Euler degrees about the pivot
  glm::vec3 Offset{0.0f};    // in the parent's space
  glm::vec3 Scale{1.0f};     // times the part's own scale

  static void reflect(engine::Fields<TelegraphPose>& f);
};
