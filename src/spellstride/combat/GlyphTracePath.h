// A template's stroke walked by distance, so a hint moves along it at an even pace however
// unevenly the drawing surface sampled it.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <glm/vec2.hpp>

#include <vector>

class GlyphTracePath {
 public:
  explicit GlyphTracePath(const PointList& points);

  bool empty() const { return points_.empty(); }
  // The point `fraction` (0..1, clamped) of the way along, in the points' own units.
  glm::vec2 at(float fraction) const;

 private:
  std::vector<glm::vec2> points_;
  std::vector<float> reached_;  // the length walked at each point
};
