// Far from everything the shapes jump by the gap between bounding boxes, which they cannot
// cross into anything; near an obstacle they advance by half their thickness, so even a
// thin wall is met before the shape's core passes it.
#include "engine/physics/slide.h"

#include "engine/physics/contact.h"
#include "engine/physics/vector_checks.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A set of shapes moves as one rigid unit by building up a single offset, in rounds that each
// advance and then push out of overlaps. Each push also strips the part of the remaining motion
// that runs into the surface, which turns the rest into a slide. The rounds are capped, so the
// returned offset can fall short of the requested motion.
constexpr int kMaxAdvances = 256;
constexpr int kPushPasses = 4;
constexpr float kMinPiece = 0.01f;

// Axes on which the boxes overlap count as zero: centres 5 apart along x with extents of 1 each
// leave a gap of 3, and touching or overlapping boxes give 0.
float gap(const Bounds& a, const Bounds& b) {
  return glm::length(glm::max(glm::abs(a.center - b.center) - a.extents - b.extents, glm::vec3(0.0f)));
}

Bounds boundsOfAll(const std::vector<Shape>& shapes, glm::vec3 offset) {
  Bounds all = boundsOf(translated(shapes.front(), offset));
  for (const Shape& s : shapes) all = all.encapsulate(boundsOf(translated(s, offset)));
  return all;
}

}  // namespace

glm::vec3 slide(const std::vector<Shape>& shapes, const std::vector<Shape>& obstacles, glm::vec3 motion,
                const SlideOptions& options) {
  if (shapes.empty()) return motion;
  std::vector<Bounds> obstacleBounds;
  obstacleBounds.reserve(obstacles.size());
  for (const Shape& o : obstacles) obstacleBounds.push_back(boundsOf(o));
  float thinnest = std::numeric_limits<float>::infinity();
  for (const Shape& s : shapes) thinnest = std::min(thinnest, thickness(s));
  // The floor keeps very flat shapes from advancing in tiny or zero pieces, which would use up the
  // rounds.
  const float piece = std::max(thinnest * 0.5f, kMinPiece);

  glm::vec3 offset(0.0f), remaining = motion;
  for (int i = 0; i < kMaxAdvances; ++i) {
    const float left = safeLength(remaining);
    if (left <= 1e-7f) break;
    float clear = std::numeric_limits<float>::infinity();
    const Bounds here = boundsOfAll(shapes, offset);
    // Without obstacles this stays infinite, and the whole motion is taken in one advance.
    for (const Bounds& b : obstacleBounds) clear = std::min(clear, gap(here, b));
    const float advance = std::min(left, std::max(clear, piece));
    const glm::vec3 step = remaining * (advance / left);
    offset += step;
    remaining -= step;
    // Pushing out of one obstacle can press the shapes into another, so the pass repeats until
    // nothing pushes or the limit is reached.
    for (int pass = 0; pass < kPushPasses; ++pass) {
      bool pushed = false;
      for (const Shape& s : shapes)
        for (const Shape& o : obstacles) {
          const auto hit = contact(translated(s, offset), o);
          if (!hit || hit->depth <= 0.0f) continue;
          offset += hit->normal * (hit->depth + options.skin);
          // Only motion into the surface is removed: (1, -2, 0) against normal (0, 1, 0) becomes
          // (1, 0, 0), while motion already leading away is kept.
          remaining -= hit->normal * std::min(glm::dot(remaining, hit->normal), 0.0f);
          if (options.onPush) options.onPush(hit->normal);
          pushed = true;
        }
      if (!pushed) break;
    }
  }
  return offset;
}

}  // namespace engine
