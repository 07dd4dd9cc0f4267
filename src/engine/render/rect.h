// An axis-aligned rectangle (x, y = lower-left corner): screen pixels, texture pixels, viewports.
#pragma once

#include "engine/core/reflect.h"

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Lower and left edges inside, upper and right outside, so neighbouring rects never share a point.
  bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;

  static Rect fromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// Authored as [x, y, width, height].
template <>
struct Codec<Rect> {
  static bool load(const Json& j, Rect& v, LoadContext& c);
  static Json save(const Rect& v);
};

}  // namespace engine
