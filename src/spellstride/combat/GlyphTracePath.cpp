// Arc lengths once, then a search per lookup.
#include "spellstride/combat/GlyphTracePath.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <iterator>

GlyphTracePath::GlyphTracePath(const PointList& points) {
  for (const DollarPoint& p : points) {
    const glm::vec2 v{p.Point.x, p.Point.y};
    reached_.push_back(points_.empty() ? 0.0f : reached_.back() + glm::distance(points_.back(), v));
    points_.push_back(v);
  }
}

glm::vec2 GlyphTracePath::at(float fraction) const {
  if (points_.empty()) return glm::vec2(0.0f);
  const float total = reached_.back();
  if (total <= 0.0f) return points_.front();
  const float walked = std::clamp(fraction, 0.0f, 1.0f) * total;
  // The first point reached at or beyond `walked`; a finger held still repeats points, so
  // segments of no length are skipped by taking the first of equal lengths.
  const auto after = std::lower_bound(reached_.begin(), reached_.end(), walked);
  if (after == reached_.begin()) return points_.front();
  const auto i = static_cast<std::size_t>(std::distance(reached_.begin(), after));
  const float span = reached_[i] - reached_[i - 1];
  return glm::mix(points_[i - 1], points_[i], span > 0.0f ? (walked - reached_[i - 1]) / span : 1.0f);
}
