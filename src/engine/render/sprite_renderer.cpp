// World bounds of a sprite renderer.
#include "engine/render/sprite_renderer.h"

#include "engine/core/reflect_json.h"
#include "engine/core/transform.h"

#include <glm/common.hpp>

namespace engine {

// A rotated box has its extremes at its corners, so all eight are transformed and the smallest and
// largest coordinates kept.
Bounds SpriteRenderer::bounds() const {
  const Transform& t = transform();
  if (!sprite) return {t.position(), glm::vec3(0.0f)};
  const Bounds local = sprite->bounds();
  glm::vec3 lo(0.0f), hi(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of corner picks the side on one axis: corner 5 (binary 101) gives +x, -y, +z.
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 world = t.transformPoint(local.center + local.extents * sign);
    // The first corner seeds both limits; starting from zero would stretch the box to the world
    // origin.
    lo = corner == 0 ? world : glm::min(lo, world);
    hi = corner == 0 ? world : glm::max(hi, world);
  }
  return Bounds::fromMinMax(lo, hi);
}

void SpriteRenderer::reflect(Fields<SpriteRenderer>& f) {
  f.field("sprite", &SpriteRenderer::sprite);
  f.field("color", &SpriteRenderer::color);
  f.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace engine
