// The two world-space primitives every collider reduces to: an oriented box, and a capsule
// (a swept sphere; a sphere is a capsule whose segment is a point).
#pragma once

#include "engine/physics/bounds.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <variant>

namespace engine {

struct Obb {
  glm::vec3 center{0.0f};
  glm::mat3 axes{1.0f};  // columns: the box's unit x, y and z axes in world space
  glm::vec3 half{0.0f};  // half the size along each axis, never negative
  bool operator==(const Obb&) const = default;
};

struct Capsule {
  glm::vec3 a{0.0f};
  glm::vec3 b{0.0f};
  float radius = 0.0f;
  bool operator==(const Capsule&) const = default;
};

using Shape = std::variant<Obb, Capsule>;

// An upright-in-its-own-frame capsule: `height` is the full length, end caps included, and
// never shorter than the diameter.
Capsule capsuleAlong(glm::vec3 centre, glm::vec3 unitAxis, float radius, float height);

Bounds boundsOf(const Shape& shape);
Shape translated(const Shape& shape, glm::vec3 offset);
// The smallest of the box's half sizes or the capsule's radius: how far the shape may move
// in one go before it could pass through a thin wall.
float thickness(const Shape& shape);

}  // namespace engine
