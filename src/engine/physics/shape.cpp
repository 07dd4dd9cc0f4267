// Bounds and motion of the world-space primitives.
#include "engine/physics/shape.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bounds, translation and thickness are each answered by visiting the shape variant with a functor
// that has one overload per primitive. Adding an alternative to Shape therefore fails to compile
// until all three functors handle it. Shapes are passed by value or const reference, so moving one
// yields a new shape and leaves the caller's alone.
struct BoundsOf {
  Bounds operator()(const Obb& box) const {
    // Each world axis gets the projection of the three scaled box axes on it.
    const glm::mat3 absAxes(glm::abs(box.axes[0]), glm::abs(box.axes[1]), glm::abs(box.axes[2]));
    return {box.center, absAxes * box.half};
  }
  Bounds operator()(const Capsule& c) const {
    return Bounds::fromMinMax(glm::min(c.a, c.b) - c.radius, glm::max(c.a, c.b) + c.radius);
  }
};

struct Translate {
  glm::vec3 offset;
  Shape operator()(Obb box) const {
    box.center += offset;
    return box;
  }
  Shape operator()(Capsule c) const {
    c.a += offset;
    c.b += offset;
    return c;
  }
};

struct Thickness {
  float operator()(const Obb& box) const { return std::min({box.half.x, box.half.y, box.half.z}); }
  float operator()(const Capsule& c) const { return c.radius; }
};

}  // namespace

Capsule capsuleAlong(glm::vec3 centre, glm::vec3 unitAxis, float radius, float height) {
  const float r = std::abs(radius);
  // Radius 0.5 and height 2 put the segment ends 0.5 from the centre; height 0.6 would give -0.2,
  // so the clamp turns it into a sphere.
  const float reach = std::max(std::abs(height) * 0.5f - r, 0.0f);
  return {centre - unitAxis * reach, centre + unitAxis * reach, r};
}

Bounds boundsOf(const Shape& shape) { return std::visit(BoundsOf{}, shape); }

Shape translated(const Shape& shape, glm::vec3 offset) { return std::visit(Translate{offset}, shape); }

float thickness(const Shape& shape) { return std::visit(Thickness{}, shape); }

}  // namespace engine
