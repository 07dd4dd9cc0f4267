// Path length, centroid and resampling, with the float behaviour recorded templates rely on.
#include "spellstride/gesture/Recognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

float Recognizer::PathLength(const PointList& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i - 1].StrokeIndex != points[i].StrokeIndex) continue;
    const float d = Distance(points[i - 1].Point, points[i].Point);
    // A coordinate that is not a number must not poison the whole length.
    if (!std::isnan(d)) length += d;
  }
  return length;
}

Float2 Recognizer::GetCentroid(const PointList& points) {
  float sumX = 0.0f;
  float sumY = 0.0f;
  for (const DollarPoint& p : points) {
    sumX += p.Point.x;
    sumY += p.Point.y;
  }
  const auto count = static_cast<float>(points.size());
  return {sumX / count, sumY / count};
}

PointList Recognizer::ResamplePoints(const PointList& points, std::int32_t n) {
  PointList resampled;
  if (points.empty()) return resampled;
  resampled.reserve(static_cast<std::size_t>(std::clamp(n, 1, 4096)) + 1);
  resampled.push_back(points.front());
  if (points.size() < 2) return resampled;

  const float interval = PathLength(points) / static_cast<float>(static_cast<std::int64_t>(n) - 1);
  // A finger held still (or n below 1 on a real path) leaves no spacing to walk by: the
  // walk would never leave its first segment. The first point alone stands for it.
  if (!(interval > 0.0f) && !std::isnan(interval)) return resampled;

  float carried = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const DollarPoint& cur = points[i];
    DollarPoint prev = points[i - 1];
    // No segment joins two strokes; the carried part of an interval crosses the gap.
    if (prev.StrokeIndex != cur.StrokeIndex) continue;
    float d = Distance(prev.Point, cur.Point);
    if (!(carried + d >= interval)) {
      carried += d;
      continue;
    }
    float rest = 0.0f;
    do {
      float t = (interval - carried) / d;
      t = std::isnan(t) ? 0.5f : std::min(std::max(t, 0.0f), 1.0f);
      const DollarPoint q((cur.Point.x - prev.Point.x) * t + prev.Point.x,
                          (cur.Point.y - prev.Point.y) * t + prev.Point.y, prev.StrokeIndex);
      resampled.push_back(q);
      rest = (carried + d) - interval;
      // An interval below the rounding step of the segment would repeat forever.
      if (!(rest < carried + d)) break;
      prev = q;
      d = rest;
      carried = 0.0f;
    } while (carried + d >= interval);
    carried = rest;
  }
  if (carried > 0.0f) resampled.push_back(points.back());
  return resampled;
}

PointExtent Recognizer::GetExtent(const PointList& points) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  PointExtent e{inf, -inf, inf, -inf};
  for (const DollarPoint& p : points) {
    if (p.Point.x < e.MinX) e.MinX = p.Point.x;
    if (p.Point.x > e.MaxX) e.MaxX = p.Point.x;
    if (p.Point.y < e.MinY) e.MinY = p.Point.y;
    if (p.Point.y > e.MaxY) e.MaxY = p.Point.y;
  }
  return e;
}

PointList Recognizer::FirstPoints(PointList points, std::int32_t n) {
  if (n >= 0 && points.size() == static_cast<std::size_t>(n) + 1) points.pop_back();
  return points;
}

bool Recognizer::AnyEmpty(const PointList& points, const std::vector<GestureTemplate>& templates) {
  return points.empty() ||
         std::any_of(templates.begin(), templates.end(), [](const GestureTemplate& t) { return t.Points->empty(); });
}
