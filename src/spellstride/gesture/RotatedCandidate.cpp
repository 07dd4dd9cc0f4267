// Rotation about the centroid and the mean point distance, vectorised lane by lane.
#include "spellstride/gesture/RotatedCandidate.h"

#include "spellstride/gesture/FloatLanes.h"
#include "spellstride/gesture/Recognizer.h"
#include "spellstride/gesture/Rotation.h"

#include <cmath>

// Keeps the drawing as offsets from its centroid, so that each trial angle costs one turn and one
// distance per point. The points are split into x and y arrays padded with zeros, the centroid is
// subtracted once, and DistanceAtAngle then reads them beside a template laid out the same way and
// of the same count.
LanePoints LanePoints::Of(const PointList& points) {
  LanePoints lanes;
  lanes.count = points.size();
  lanes.x.assign(WholeLanes(points.size()), 0.0f);
  lanes.y.assign(WholeLanes(points.size()), 0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    lanes.x[i] = points[i].Point.x;
    lanes.y[i] = points[i].Point.y;
  }
  return lanes;
}

RotatedCandidate::RotatedCandidate(const PointList& candidate)
    : _centroid(Recognizer::GetCentroid(candidate)), _offsets(LanePoints::Of(candidate)) {
  for (std::size_t i = 0; i < _offsets.count; ++i) {
    _offsets.x[i] -= _centroid.x;
    _offsets.y[i] -= _centroid.y;
  }
  // Padded length, because distances are stored in whole lanes: with four lanes, 6 points need 8
  // slots.
  _distances.resize(_offsets.x.size());
}

float RotatedCandidate::DistanceAtAngle(const LanePoints& templatePoints, float angle) {
  const Rotation rotation = Rotation::Of(angle);
  const Lanes cos = Splat(rotation.Cos), sin = Splat(rotation.Sin);
  const Lanes cx = Splat(_centroid.x), cy = Splat(_centroid.y);
  for (std::size_t j = 0; j < _distances.size(); j += kLanes) {
    // Rotation::Turn, then Recognizer::Distance to the template point.
    const Lanes ox = LoadLanes(&_offsets.x[j]), oy = LoadLanes(&_offsets.y[j]);
    // The grouping fixes the rounding: the turned offset is summed before the centre is added.
    const Lanes dx = cx + (cos * ox - sin * oy) - LoadLanes(&templatePoints.x[j]);
    const Lanes dy = cy + (sin * ox + cos * oy) - LoadLanes(&templatePoints.y[j]);
    const Lanes squared = dx * dx + dy * dy;
    for (std::size_t l = 0; l < kLanes; ++l) _distances[j + l] = std::sqrt(squared[l]);
  }
  // The sum keeps its order; only the square roots run side by side.
  float sum = 0.0f;
  // Stops at count, which keeps the distances of the padding out of the mean.
  for (std::size_t i = 0; i < _offsets.count; ++i) sum += _distances[i];
  return sum / static_cast<float>(_offsets.count);
}
