// One sample of a drawing or a template: a position and the stroke it belongs to.
#pragma once

#include <cstdint>
#include <vector>

// A 2D position in 32-bit floats; all gesture geometry stays in this precision.
struct Float2 {
  float x = 0.0f;
  float y = 0.0f;

  bool operator==(const Float2&) const = default;
};

struct DollarPoint {
  Float2 Point;
  std::int32_t StrokeIndex = 0;

  DollarPoint() = default;
  DollarPoint(float pointX, float pointY, std::int32_t strokeIndex) : Point{pointX, pointY}, StrokeIndex(strokeIndex) {}

  // Field-wise, so duplicates can be dropped by plain comparison.
  bool operator==(const DollarPoint&) const = default;
};

// Points in drawing order; consecutive points are joined only within one stroke.
using PointList = std::vector<DollarPoint>;
