// The arc of a throw.
#include "spellstride/combat/Parabola.h"

#include <algorithm>

namespace {

// Both overloads find the point on the straight line with the clamped tc, then replace its y with
// this height. The lift, 4 * height * (t - t * t), uses the raw t: it is 0 at both ends, equals
// height at t = 0.5, and for height 2 is -6 at t = 1.5.
float arcHeight(float startY, float endY, float height, float t, float tc) {
  return (height * t - height * t * t) * 4.0f + startY + (endY - startY) * tc;
}

}  // namespace

glm::vec3 Parabola::ParabolaThrow(glm::vec3 start, glm::vec3 end, float height, float t) {
  const float tc = std::clamp(t, 0.0f, 1.0f);
  glm::vec3 point = start + (end - start) * tc;
  point.y = arcHeight(start.y, end.y, height, t, tc);
  return point;
}

glm::vec2 Parabola::ParabolaThrow(glm::vec2 start, glm::vec2 end, float height, float t) {
  const float tc = std::clamp(t, 0.0f, 1.0f);
  glm::vec2 point = start + (end - start) * tc;
  point.y = arcHeight(start.y, end.y, height, t, tc);
  return point;
}
