// The normalised drawing of one $1 recognition, turned and measured against cached templates
// four points at a time, in exactly the float operations of the literal path.
#pragma once

#include "spellstride/gesture/DollarPoint.h"

#include <vector>

// Points as the lanes read them: x of every point, then y, padded to whole lanes.
struct LanePoints {
  std::size_t count = 0;
  std::vector<float> x, y;

  static LanePoints Of(const PointList& points);
};

class RotatedCandidate {
 public:
  explicit RotatedCandidate(const PointList& candidate);

  std::size_t Count() const { return _offsets.count; }
  Float2 Centroid() const { return _centroid; }
  // Each point less the centroid, as RotateBy forms it.
  const LanePoints& Offsets() const { return _offsets; }
  // Exactly DollarOneRecognizer::DistanceAtAngle of the candidate and a template of its count.
  float DistanceAtAngle(const LanePoints& templatePoints, float angle);

 private:
  Float2 _centroid;
  LanePoints _offsets;
  std::vector<float> _distances;
};
