// Overlap and penetration between boxes and capsules: segment distances for capsule pairs,
// the closest point of the capsule's segment to a box (separating axes once the segment is
// inside it), and separating axes for box pairs.
#include "engine/physics/contact.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kTiny = 1e-6f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 unitOr(glm::vec3 v, glm::vec3 fallback) {
  const float len = glm::length(v);
  return len > kTiny ? v / len : fallback;
}

struct SegmentPoints {
  glm::vec3 onFirst, onSecond;
};

// The closest points of segments p1-q1 and p2-q2.
SegmentPoints closestPoints(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
  const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= kTiny && e <= kTiny) return {p1, p2};
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return {p1 + d1 * s, p2 + d2 * t};
}

std::optional<Contact> capsuleCapsule(const Capsule& x, const Capsule& y) {
  const auto [px, py] = closestPoints(x.a, x.b, y.a, y.b);
  const float dist = glm::length(px - py);
  const float depth = x.radius + y.radius - dist;
  if (!(depth >= 0.0f)) return std::nullopt;
  const glm::vec3 fallback = unitOr((x.a + x.b) - (y.a + y.b), kUp);  // coincident axes
  return Contact{unitOr(px - py, fallback), depth};
}

// Signed distance from a point in the box's frame to the box, with the outward direction.
struct BoxDistance {
  float distance;
  glm::vec3 normal;
};

BoxDistance boxDistance(glm::vec3 q, glm::vec3 half) {
  const glm::vec3 d = glm::abs(q) - half;
  if (d.x > 0.0f || d.y > 0.0f || d.z > 0.0f) {
    const glm::vec3 outside = q - glm::clamp(q, -half, half);
    return {glm::length(outside), unitOr(outside, kUp)};
  }
  // Inside: leave through the nearest face; ties go to y so a body on a floor goes up.
  int axis = 1;
  for (int i : {0, 2})
    if (d[i] > d[axis]) axis = i;
  glm::vec3 n(0.0f);
  n[axis] = q[axis] < 0.0f ? -1.0f : 1.0f;
  return {d[axis], n};
}

// Overlap of a box and a capsule along one axis: how far the capsule must move along it.
float overlapAlong(glm::vec3 axis, const Obb& box, glm::vec3 segmentMid, glm::vec3 segmentHalf, float radius) {
  float reach = radius + std::abs(glm::dot(segmentHalf, axis));
  for (int i = 0; i < 3; ++i) reach += box.half[i] * std::abs(glm::dot(box.axes[i], axis));
  return reach - std::abs(glm::dot(segmentMid - box.center, axis));
}

// A segment that passes through the box: the box swept along the segment is a prism whose
// faces are the box's faces and the crossings of the segment with the box's edges, so the
// shallowest of those axes is the way out.
Contact capsuleThroughBox(const Capsule& c, const Obb& box) {
  const glm::vec3 mid = (c.a + c.b) * 0.5f, half = (c.b - c.a) * 0.5f;
  std::array<glm::vec3, 6> axes;
  for (int i = 0; i < 3; ++i) {
    axes[i] = box.axes[i];
    axes[3 + i] = glm::cross(half, box.axes[i]);
  }
  Contact best{kUp, std::numeric_limits<float>::infinity()};
  for (const glm::vec3& candidate : axes) {
    const float len = glm::length(candidate);
    if (len < kTiny) continue;
    const glm::vec3 axis = candidate / len;
    const float overlap = overlapAlong(axis, box, mid, half, c.radius);
    if (overlap < best.depth) best = {glm::dot(mid - box.center, axis) < 0.0f ? -axis : axis, overlap};
  }
  return best;
}

// The point of segment a-b (in the box's frame) closest to the box. Between the places where
// the segment crosses the box's face planes, the set of axes on which it lies outside is
// fixed, so the squared distance is a quadratic whose minimum has a closed form.
float closestOnSegmentToBox(glm::vec3 a, glm::vec3 b, glm::vec3 half) {
  const glm::vec3 d = b - a;
  std::array<float, 8> cuts{0.0f, 1.0f};
  std::size_t count = 2;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kTiny) continue;
    for (float plane : {-half[i], half[i]}) {
      const float t = (plane - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  for (std::size_t i = 1; i < count; ++i)  // at most eight: insertion order is plenty
    for (std::size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j) std::swap(cuts[j - 1], cuts[j]);
  float bestT = 0.0f, bestSquared = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1], mid = (lo + hi) * 0.5f;
    float num = 0.0f, den = 0.0f;
    glm::vec3 bound(0.0f), outside(0.0f);
    for (int i = 0; i < 3; ++i) {
      const float p = a[i] + d[i] * mid;
      if (std::abs(p) <= half[i]) continue;
      bound[i] = p > 0.0f ? half[i] : -half[i];
      outside[i] = 1.0f;
      num -= (a[i] - bound[i]) * d[i];
      den += d[i] * d[i];
    }
    const float t = den > kTiny ? std::clamp(num / den, lo, hi) : mid;
    const glm::vec3 gap = (a + d * t - bound) * outside;
    const float squared = glm::dot(gap, gap);
    if (squared < bestSquared) bestSquared = squared, bestT = t;
  }
  return bestT;
}

std::optional<Contact> capsuleBox(const Capsule& c, const Obb& box) {
  const glm::mat3 toLocal = glm::transpose(box.axes);
  const glm::vec3 a = toLocal * (c.a - box.center), b = toLocal * (c.b - box.center);
  const BoxDistance found = boxDistance(a + (b - a) * closestOnSegmentToBox(a, b, box.half), box.half);
  if (found.distance <= 0.0f) return capsuleThroughBox(c, box);
  const float depth = c.radius - found.distance;
  if (!(depth >= 0.0f)) return std::nullopt;
  return Contact{box.axes * found.normal, depth};
}

// Separating axes: the three face normals of each box and the nine edge crossings.
std::optional<Contact> boxBox(const Obb& x, const Obb& y) {
  const glm::vec3 between = x.center - y.center;
  std::array<glm::vec3, 15> axes;
  for (int i = 0; i < 3; ++i) {
    axes[i] = x.axes[i];
    axes[3 + i] = y.axes[i];
    for (int j = 0; j < 3; ++j) axes[6 + 3 * i + j] = glm::cross(x.axes[i], y.axes[j]);
  }
  Contact best{kUp, std::numeric_limits<float>::infinity()};
  for (std::size_t k = 0; k < axes.size(); ++k) {
    const float len = glm::length(axes[k]);
    if (len < 1e-4f) continue;  // parallel edges: a face axis already covers it
    const glm::vec3 axis = axes[k] / len;
    float reach = 0.0f;
    for (int i = 0; i < 3; ++i)
      reach += x.half[i] * std::abs(glm::dot(x.axes[i], axis)) + y.half[i] * std::abs(glm::dot(y.axes[i], axis));
    const float along = glm::dot(between, axis);
    const float overlap = reach - std::abs(along);
    if (!(overlap >= 0.0f)) return std::nullopt;
    // Edge axes win only when clearly shallower, so resting boxes keep their face normal.
    const float needed = k < 6 ? best.depth : best.depth * 0.95f - 1e-4f;
    if (overlap < needed) best = {along < 0.0f ? -axis : axis, overlap};
  }
  return best;
}

Contact flipped(Contact c) {
  c.normal = -c.normal;
  return c;
}

struct ContactOf {
  std::optional<Contact> operator()(const Capsule& x, const Capsule& y) const { return capsuleCapsule(x, y); }
  std::optional<Contact> operator()(const Capsule& x, const Obb& y) const { return capsuleBox(x, y); }
  std::optional<Contact> operator()(const Obb& x, const Capsule& y) const {
    auto c = capsuleBox(y, x);
    if (c) return flipped(*c);
    return c;
  }
  std::optional<Contact> operator()(const Obb& x, const Obb& y) const { return boxBox(x, y); }
};

}  // namespace

std::optional<Contact> contact(const Shape& first, const Shape& second) {
  return std::visit(ContactOf{}, first, second);
}

}  // namespace engine
