// Geometry shared by both recognisers: distance, path length, centroid and resampling.
#pragma once

#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/gesture/GestureTemplate.h"

#include <cmath>
#include <cstdint>

// The extremes of a point list; points whose coordinate is not a number are left out.
struct PointExtent {
  float MinX, MaxX, MinY, MaxY;
};

class Recognizer {
 public:
  static constexpr float MaxFloat = 3.4028235e38f;

  // Euclidean, in 32-bit floats; the cached paths repeat this formula lane by lane.
  static float Distance(Float2 a, Float2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
  }
  static float PathLength(const PointList& points);
  static Float2 GetCentroid(const PointList& points);
  // n points evenly spaced along the strokes (n + 1 when float error leaves a rest).
  static PointList ResamplePoints(const PointList& points, std::int32_t n);

  static PointExtent GetExtent(const PointList& points);
  // Whether the drawing or any template has no point: resampling needs a first point.
  static bool AnyEmpty(const PointList& points, const std::vector<GestureTemplate>& templates);
  // The first n points of a list that resampling ended at n + 1; other lists unchanged.
  static PointList FirstPoints(PointList points, std::int32_t n);
};
