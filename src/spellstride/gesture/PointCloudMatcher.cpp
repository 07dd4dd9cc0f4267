// Exact greedy cloud matching over a table of point distances, with bounds that skip work.
//
// Every term of a cloud distance is a weight in (0, 1] times a distance of at least 0, so a
// float partial sum never decreases: once it fails a test, the full sum fails it too. A term
// is also at least its weight times the distance to the nearest point of the other cloud,
// so the weighted sum over nearest distances bounds a whole run from below. That sum is
// added lanes at a time, not in the run's order, and scaled down by more than both sums'
// rounding can differ (see Relaxed). Both tests compare values, they never change one.
#include "spellstride/gesture/PointCloudMatcher.h"

#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/FloatLanes.h"
#include "spellstride/gesture/NearestPointLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

namespace {

constexpr float kMax = Recognizer::MaxFloat;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

Lanes Smaller(Lanes a, Lanes b) { return a < b ? a : b; }

// dx² + dy² exactly as Recognizer::Distance forms it, before its square root.
Lanes SquaredDistance(Lanes ax, Lanes ay, const float* bx, const float* by) {
  const Lanes dx = ax - LoadLanes(bx);
  const Lanes dy = ay - LoadLanes(by);
  return dx * dx + dy * dy;
}

float SmallestLane(Lanes v) {
  float m = kInf;
  for (std::size_t l = 0; l < kLanes; ++l)
    if (v[l] < m) m = v[l];
  return m;
}

// The free point of a row that CloudDistance's scan picks: the first at the smallest distance
// below kMax, or slot 0 with kMax when there is none. Each lane keeps its first smallest;
// across lanes the smaller value, then the smaller index, wins.
FreeChoice NearestFree(const float* row, const float* taken, std::size_t stride) {
  Lanes best = Splat(kMax);
  IndexLanes bestIndex = {0, 0, 0, 0};
  IndexLanes index = {0, 1, 2, 3};
  for (std::size_t j = 0; j < stride; j += kLanes) {
    const Lanes v = LoadLanes(row + j) + LoadLanes(taken + j);
    const IndexLanes better = v < best;
    best = better ? v : best;
    bestIndex = better ? index : bestIndex;
    index += static_cast<std::int32_t>(kLanes);
  }
  float m = kMax;
  std::int32_t at = 0;
  for (std::size_t l = 0; l < kLanes; ++l)
    if (best[l] < m || (best[l] == m && m < kMax && bestIndex[l] < at)) {
      m = best[l];
      at = bestIndex[l];
    }
  return {static_cast<std::size_t>(at), m};
}

}  // namespace

PointCloudMatcher::PointCloudMatcher(const PointList& candidate, std::int32_t n, LaneWidth width)
    : _n(n),
      _stride((static_cast<std::size_t>(n) + kNearestStride - 1) / kNearestStride * kNearestStride),
      _width(width) {
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
  if (_width >= LaneWidth::Sixteen) _scan = NearestFreeSixteenLanes;
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
  if (!_scan && _width >= LaneWidth::Eight) _scan = NearestFreeEightLanes;
#endif
  const auto count = static_cast<std::size_t>(n);
  _runsPerTemplate = 2 * ((count + static_cast<std::size_t>(DollarPRecognizer::StartStep(n)) - 1) /
                          static_cast<std::size_t>(DollarPRecognizer::StartStep(n)));
  // A run adds n products, each rounded once, and each sum rounds at most n times more (the
  // bound's lanes fewer), so the two differ by a factor within (1 ± u)^(2n + 2), u = 2^-24:
  // 1 - (2n + 2)u would do; 4n + 32 leaves room for the scaling's own rounding and for
  // products too small for a relative error (see Relaxed).
  _boundScale = static_cast<float>(std::max(0.0, 1.0 - (4.0 * n + 32.0) * 0x1p-24));
  _weights.assign(WholeLanes(count), 0.0f);
  // NaN past the points: as columns of the template's table they are never near.
  _candidateX.assign(_stride, kNaN);
  _candidateY.assign(_stride, kNaN);
  for (std::size_t i = 0; i < count; ++i) {
    _weights[i] = 1.0f - static_cast<float>(i) / static_cast<float>(n);  // as CloudDistance forms them
    _candidateX[i] = candidate[i].Point.x;
    _candidateY[i] = candidate[i].Point.y;
  }
  _templateX.assign(_stride, kNaN);
  _templateY.assign(_stride, kNaN);
  // A run from the last start reads up to n − 1 + WholeLanes(n); the tail meets weight 0.
  _nearestOfCandidateTwice.assign(2 * count + kLanes, 0.0f);
  _nearestOfTemplateTwice.assign(2 * count + kLanes, 0.0f);
  _rowSquared.assign(_stride, kInf);
  _columnSquared.assign(_stride, kInf);
  // Left unset: MeasureAll writes every entry before a run reads one.
  _fromCandidate.reset(new float[count * _stride]);
  _fromTemplate.reset(new float[count * _stride]);
  _taken.assign(_stride, 0.0f);
}

void PointCloudMatcher::LoadTemplate(const PointList& templatePoints) {
  for (std::size_t j = 0; j < static_cast<std::size_t>(_n); ++j) {
    _templateX[j] = templatePoints[j].Point.x;
    _templateY[j] = templatePoints[j].Point.y;
  }
}

void PointCloudMatcher::FindNearest() {
  if (!FindNearestWide()) FindNearestFour();
  const auto n = static_cast<std::size_t>(_n);
  for (auto [squared, twice] : {std::pair(_rowSquared.data(), _nearestOfCandidateTwice.data()),
                                std::pair(_columnSquared.data(), _nearestOfTemplateTwice.data())}) {
    // The nearest distance from the smallest squared one: the rounded square root never
    // decreases, so it is the smallest of the distances. kMax, as CloudDistance's scan would
    // take it, when no distance is below it (every one infinite or not a number).
    // In place, lanes at a time; the slots past n are never read.
    for (std::size_t j = 0; j < _stride; j += kLanes) {
      const Lanes m = LoadLanes(squared + j);
      Lanes root;
      for (std::size_t l = 0; l < kLanes; ++l) root[l] = std::sqrt(m[l]);
      StoreLanes(squared + j, m < Splat(kInf) ? root : Splat(kMax));
    }
    std::memcpy(twice, squared, n * sizeof(float));
    std::memcpy(twice + n, squared, n * sizeof(float));
  }
}

void PointCloudMatcher::FindNearestFour() {
  std::fill(_columnSquared.begin(), _columnSquared.end(), kInf);
  for (std::size_t i = 0; i < static_cast<std::size_t>(_n); ++i) {
    const Lanes cx = Splat(_candidateX[i]);
    const Lanes cy = Splat(_candidateY[i]);
    Lanes row = Splat(kInf);
    for (std::size_t j = 0; j < _stride; j += kLanes) {
      const Lanes squared = SquaredDistance(cx, cy, &_templateX[j], &_templateY[j]);
      row = Smaller(squared, row);
      StoreLanes(&_columnSquared[j], Smaller(squared, LoadLanes(&_columnSquared[j])));
    }
    _rowSquared[i] = SmallestLane(row);
  }
}

bool PointCloudMatcher::FindNearestWide() {
  NearestSearch search;
  search.count = static_cast<std::size_t>(_n);
  search.stride = _stride;
  search.candidateX = _candidateX.data();
  search.candidateY = _candidateY.data();
  search.templateX = _templateX.data();
  search.templateY = _templateY.data();
  search.rowSquared = _rowSquared.data();
  search.columnSquared = _columnSquared.data();
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
  if (_width >= LaneWidth::Sixteen) return NearestSixteenLanes(search), true;
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
  if (_width >= LaneWidth::Eight) return NearestEightLanes(search), true;
#endif
  return false;
}

// A lower bound of a run's float sum from the float sum b of the same nonnegative terms,
// or terms no larger, added in another order. Without underflow each sum is within
// (1 ± u)^(n + 1) of the exact one, so b × _boundScale, rounded, is at most the run's sum.
// A product below the normal range has an absolute error instead (at most 2^-150 each),
// which a bound of 1e-30 or more dwarfs; smaller bounds are 0. A sum that overflowed means
// an exact sum of at least about kMax.
float PointCloudMatcher::Relaxed(float b) const {
  const float scaled = std::min(b, kMax) * _boundScale;
  return scaled < 1e-30f ? 0.0f : scaled;
}

void PointCloudMatcher::BoundRuns(Run* runs) {
  const std::size_t lanes = WholeLanes(static_cast<std::size_t>(_n));
  for (std::size_t r = 0; r < _runsPerTemplate; ++r) {
    const float* nearest =
        (runs[r].fromTemplate ? _nearestOfTemplateTwice.data() : _nearestOfCandidateTwice.data()) + runs[r].start;
    Lanes sum = Splat(0.0f);
    for (std::size_t k = 0; k < lanes; k += kLanes) sum += LoadLanes(&_weights[k]) * LoadLanes(nearest + k);
    runs[r].bound = Relaxed((sum[0] + sum[1]) + (sum[2] + sum[3]));
  }
}

float PointCloudMatcher::Bound(const PointList& templatePoints, std::size_t slot) {
  LoadTemplate(templatePoints);
  FindNearest();
  if (_runs.size() < (slot + 1) * _runsPerTemplate) _runs.resize((slot + 1) * _runsPerTemplate);
  Run* runs = &_runs[slot * _runsPerTemplate];
  const std::int32_t step = DollarPRecognizer::StartStep(_n);
  Run* run = runs;
  for (std::int32_t start = 0; start < _n; start += step) {
    *run++ = {0.0f, start, false};
    *run++ = {0.0f, start, true};
  }
  BoundRuns(runs);
  float bound = kMax;  // GreedyCloudMatch never exceeds kMax, where its minimum starts
  for (std::size_t r = 0; r < _runsPerTemplate; ++r) bound = std::min(bound, runs[r].bound);
  return bound;
}

void PointCloudMatcher::MeasureAll() {
  const auto n = static_cast<std::size_t>(_n);
  // The other way round the distance is the same: a − b is exactly −(b − a). Both tables are
  // measured rather than one transposed, since a square root costs less than a scattered store.
  const DistanceTable fromCandidate{
      n, _stride, _candidateX.data(), _candidateY.data(), _templateX.data(), _templateY.data(), _fromCandidate.get()};
  const DistanceTable fromTemplate{
      n, _stride, _templateX.data(), _templateY.data(), _candidateX.data(), _candidateY.data(), _fromTemplate.get()};
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
  if (_width >= LaneWidth::Sixteen) return DistancesSixteenLanes(fromCandidate), DistancesSixteenLanes(fromTemplate);
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
  if (_width >= LaneWidth::Eight) return DistancesEightLanes(fromCandidate), DistancesEightLanes(fromTemplate);
#endif
  for (const DistanceTable& t : {fromCandidate, fromTemplate})
    for (std::size_t i = 0; i < t.count; ++i) {
      float* row = t.out + i * t.stride;
      const Lanes ax = Splat(t.fromX[i]);
      const Lanes ay = Splat(t.fromY[i]);
      for (std::size_t j = 0; j < t.stride; j += kLanes) {
        const Lanes squared = SquaredDistance(ax, ay, t.toX + j, t.toY + j);
        Lanes d;
        for (std::size_t l = 0; l < kLanes; ++l) d[l] = std::sqrt(squared[l]);
        StoreLanes(row + j, d);
      }
    }
}

float PointCloudMatcher::Match(const PointList& templatePoints, std::size_t slot, float limit, bool orEqual) {
  Run* runs = &_runs[slot * _runsPerTemplate];
  Run* end = runs + _runsPerTemplate;
  std::sort(runs, end, [](const Run& a, const Run& b) { return a.bound < b.bound; });
  const float bound = std::min(runs->bound, kMax);
  if (!Beats(bound, limit, orEqual)) return bound;
  LoadTemplate(templatePoints);
  MeasureAll();
  float min = kMax;
  for (const Run& run : std::span<const Run>(runs, end)) {
    // Runs are in order of their bounds: once one cannot matter, none after it can.
    if (!(run.bound < min) || !Beats(run.bound, limit, orEqual)) break;
    if (const std::optional<float> d = Greedy(run, min, limit, orEqual)) min = *d;
  }
  return min;
}

std::optional<float> PointCloudMatcher::Greedy(const Run& run, float below, float limit, bool orEqual) {
  const float* rows = run.fromTemplate ? _fromTemplate.get() : _fromCandidate.get();
  std::fill(_taken.begin(), _taken.begin() + _n, 0.0f);
  float sum = 0.0f;
  std::int32_t i = run.start;
  for (std::int32_t k = 0; k < _n; ++k) {
    const float* row = rows + static_cast<std::size_t>(i) * _stride;
    const auto [j, d] = _scan ? _scan(row, _taken.data(), _stride) : NearestFree(row, _taken.data(), _stride);
    _taken[j] = kInf;
    sum += _weights[k] * d;
    if (!(sum < below) || !Beats(sum, limit, orEqual)) return std::nullopt;
    if (++i == _n) i = 0;
  }
  return sum;
}
