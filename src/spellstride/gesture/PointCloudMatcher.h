// The $P greedy cloud match of one drawing against full-length templates, exact to the bit
// but faster: each pair of points is measured once, and a match is given up as soon as its
// sum, or a lower bound of it, shows that it cannot change the result.
#pragma once

#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/NearestPointLanes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class PointCloudMatcher {
 public:
  // candidate holds at least n >= 1 points; only the first n are read. The nearest points,
  // the distance tables and the greedy scans run 8 or 16 lanes wide when width allows (one
  // of SupportedLaneWidths()), four otherwise; the results are the same.
  PointCloudMatcher(const PointList& candidate, std::int32_t n, LaneWidth width);

  // A lower bound of GreedyCloudMatch(candidate, templatePoints, n), from the distances to
  // the nearest points alone. templatePoints holds at least n points; the first n are read.
  // The bound of each run is kept under `slot` for Match.
  float Bound(const PointList& templatePoints, std::size_t slot);
  // GreedyCloudMatch(candidate, templatePoints, n) when that value Beats(limit, orEqual);
  // otherwise some value that does not. The same templatePoints went through Bound at `slot`.
  float Match(const PointList& templatePoints, std::size_t slot, float limit, bool orEqual);

  static bool Beats(float value, float limit, bool orEqual) { return value < limit || (orEqual && value == limit); }

 private:
  // One cloud distance: a starting point and which cloud's points are taken in turn.
  struct Run {
    float bound;
    std::int32_t start;
    bool fromTemplate;
  };

  void LoadTemplate(const PointList& templatePoints);
  void FindNearest();
  // Each fills _rowSquared and _columnSquared; the wide one only where width and build allow.
  void FindNearestFour();
  bool FindNearestWide();
  // Each run's lower bound from the weights times the nearest distances.
  void BoundRuns(Run* runs);
  float Relaxed(float b) const;
  void MeasureAll();
  // The cloud distance of `run`, or none once it cannot come below `below` and beat the limit.
  std::optional<float> Greedy(const Run& run, float below, float limit, bool orEqual);

  std::int32_t _n = 0;
  std::size_t _stride = 0;  // row length: n rounded up to whole lanes of the widest search
  LaneWidth _width = LaneWidth::One;
  NearestFreeScan _scan = nullptr;  // the greedy scan 8 or 16 wide; the four-lane one when none
  std::size_t _runsPerTemplate = 0;
  float _boundScale = 0.0f;     // below 1 by more than the rounding of any two sums of n terms
  std::vector<float> _weights;  // padded with 0 to whole lanes
  std::vector<float> _candidateX, _candidateY;
  std::vector<float> _templateX, _templateY;  // padded with NaN: never near, never matched
  std::vector<float> _rowSquared;             // per candidate point: the smallest squared distance
  std::vector<float> _columnSquared;          // per template point: the smallest squared distance
  // Nearest distances twice over, so that a run from any start reads them in one piece.
  std::vector<float> _nearestOfCandidateTwice, _nearestOfTemplateTwice;
  std::vector<Run> _runs;                   // _runsPerTemplate for each slot
  std::unique_ptr<float[]> _fromCandidate;  // row i: distances from candidate point i to every template point
  std::unique_ptr<float[]> _fromTemplate;   // the same distances the other way round
  std::vector<float> _taken;                // 0 for a free point of the other cloud, +infinity once matched
};
