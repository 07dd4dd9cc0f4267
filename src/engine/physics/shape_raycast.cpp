// Slabs for boxes; spheres and a cylinder for capsules.
#include "engine/physics/shape_raycast.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Casts a unit-direction ray against a box or a capsule and reports where it enters from outside.
// A box is tested by turning the ray into the box's own axes and clipping it against three slabs,
// a capsule by taking the nearest of two end spheres and the cylinder between them. The capsule
// helpers return infinity for a miss, so the minimum prefers a real hit. rayReaches reuses the
// slabs on bounds as a coarse test.
constexpr float kTiny = 1e-8f;
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Slabs {
  float enter = -kInf, exit = kInf;
  int axis = -1;  // the face the ray comes in through
};

// Entry and exit distances of a ray through an axis-aligned box centred at the origin.
std::optional<Slabs> slabs(glm::vec3 o, glm::vec3 d, glm::vec3 half) {
  Slabs s;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces would divide by nearly zero. It misses if it runs
    // outside them; otherwise this axis sets no limit.
    if (std::abs(d[i]) < kTiny) {
      if (std::abs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The latest entry over the axes is where the ray gets in. From x = -3 along +x with half size
    // 1, t1 is 2 and t2 is 4, so it enters at 2 through axis 0.
    if (t1 > s.enter) s.enter = t1, s.axis = i;
    s.exit = std::min(s.exit, t2);
    if (s.enter > s.exit) return std::nullopt;
  }
  return s;
}

std::optional<ShapeHit> rayBox(const Obb& box, glm::vec3 origin, glm::vec3 dir, float maxDistance) {
  // The axes are orthonormal, so the transpose is the inverse, and distances along the local ray
  // equal those in the world.
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 o = toLocal * (origin - box.center), d = toLocal * dir;
  const auto s = slabs(o, d, box.half);
  // A negative entry means the origin is inside the box or already past it; both count as misses.
  if (!s || s->axis < 0 || !(s->enter >= 0.0f) || s->enter > maxDistance) return std::nullopt;
  glm::vec3 n(0.0f);
  n[s->axis] = d[s->axis] > 0.0f ? -1.0f : 1.0f;
  return ShapeHit{s->enter, box.axes * n};
}

// Distance along the ray to a sphere's surface, from outside.
float raySphere(glm::vec3 origin, glm::vec3 dir, glm::vec3 centre, float radius) {
  const glm::vec3 oc = origin - centre;
  const float b = glm::dot(oc, dir), c = glm::dot(oc, oc) - radius * radius;
  const float h = b * b - c;
  if (h < 0.0f) return kInf;
  // The direction is unit length, so the quadratic needs no division. Only the near root counts,
  // and it is negative when the origin is inside the sphere.
  const float t = -b - std::sqrt(h);
  return t >= 0.0f ? t : kInf;
}

// Distance to the side of the capsule's cylinder, between its end caps.
float rayCylinder(glm::vec3 origin, glm::vec3 dir, const Capsule& c) {
  const glm::vec3 axis = c.b - c.a;
  const float length = glm::length(axis);
  if (length < kTiny) return kInf;
  const glm::vec3 u = axis / length, oc = origin - c.a;
  // Removing the parts along the axis reduces the test to a ray against a circle.
  const glm::vec3 dPerp = dir - u * glm::dot(dir, u), oPerp = oc - u * glm::dot(oc, u);
  const float a = glm::dot(dPerp, dPerp);
  if (a < kTiny) return kInf;  // along the axis: only the caps can be hit
  const float b = glm::dot(dPerp, oPerp), cc = glm::dot(oPerp, oPerp) - c.radius * c.radius;
  const float h = b * b - a * cc;
  if (h < 0.0f) return kInf;
  const float t = (-b - std::sqrt(h)) / a;
  // Position of the hit along the axis; outside 0 to length the infinite cylinder is not part of
  // the capsule and the caps decide.
  const float y = glm::dot(oc + dir * t, u);
  return t >= 0.0f && y >= 0.0f && y <= length ? t : kInf;
}

glm::vec3 closestOnSegment(const Capsule& c, glm::vec3 p) {
  const glm::vec3 ab = c.b - c.a;
  const float len2 = glm::dot(ab, ab);
  // Sphere colliders have both ends at one point, which would divide by zero below.
  if (len2 < kTiny) return c.a;
  return c.a + ab * std::clamp(glm::dot(p - c.a, ab) / len2, 0.0f, 1.0f);
}

std::optional<ShapeHit> rayCapsule(const Capsule& c, glm::vec3 origin, glm::vec3 dir, float maxDistance) {
  // Tested against the whole capsule first, because a ray starting in one cap could otherwise hit
  // the far cap's sphere from within the capsule.
  if (glm::length(origin - closestOnSegment(c, origin)) < c.radius) return std::nullopt;
  const float t = std::min(
      {raySphere(origin, dir, c.a, c.radius), raySphere(origin, dir, c.b, c.radius), rayCylinder(origin, dir, c)});
  if (!(t <= maxDistance)) return std::nullopt;
  const glm::vec3 p = origin + dir * t;
  const glm::vec3 out = p - closestOnSegment(c, p);
  const float len = glm::length(out);
  // With a zero radius the hit lies on the segment itself and has no outward direction, so the
  // normal faces back along the ray.
  return ShapeHit{t, len > kTiny ? out / len : -dir};
}

struct RaycastOf {
  glm::vec3 origin, dir;
  float maxDistance;
  std::optional<ShapeHit> operator()(const Obb& box) const { return rayBox(box, origin, dir, maxDistance); }
  std::optional<ShapeHit> operator()(const Capsule& c) const { return rayCapsule(c, origin, dir, maxDistance); }
};

}  // namespace

std::optional<ShapeHit> raycast(const Shape& shape, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  return std::visit(RaycastOf{origin, direction, maxDistance}, shape);
}

bool rayReaches(const Bounds& box, glm::vec3 origin, glm::vec3 direction, float maxDistance) {
  const auto s = slabs(origin - box.center, direction, box.extents);
  // Unlike rayBox this accepts a negative entry: an origin inside the bounds can still be outside
  // the shape, as in a corner of a sphere's box.
  return s && s->exit >= 0.0f && s->enter <= maxDistance;
}

}  // namespace engine
