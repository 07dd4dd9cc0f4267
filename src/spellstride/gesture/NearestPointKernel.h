// The $P matcher's kernels written once for any width, compiled by each width's own file.
#pragma once

#include "spellstride/gesture/NearestPointLanes.h"
#include "spellstride/gesture/RotationSearchKernel.h"

#include <limits>
#include <utility>

// Unnamed, as in RotationSearchKernel.h: each width's file keeps its own copy.
namespace {

template <class V>
V Smaller(V a, V b) {
  return a < b ? a : b;
}

// The vector turned by H lanes.
template <std::size_t H, class V, std::size_t... L>
V Turned(V v, std::index_sequence<L...>) {
  return __builtin_shufflevector(v, v, ((L + H) % sizeof...(L))...);
}

// The smallest lane, halving the distance each step. The lanes hold no NaN (a NaN square is
// never taken as smaller) and no −0 (squares are +0 or more), so any order gives the same.
template <class V, std::size_t H = kWidth<V> / 2>
auto SmallestLane(V v) {
  v = Smaller(v, Turned<H>(v, std::make_index_sequence<kWidth<V>>()));
  if constexpr (H > 1)
    return SmallestLane<V, H / 2>(v);
  else
    return v[0];
}

// The squares are dx² + dy² exactly as Recognizer::Distance forms them, before its square root.
// Four candidate points share each load of template points and each update of the columns.
template <class V>
void NearestSquared(const NearestSearch& s) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  const float* const tx = s.templateX;
  const float* const ty = s.templateY;
  float* const columns = s.columnSquared;
  const std::size_t stride = s.stride;
  for (std::size_t j = 0; j < stride; ++j) columns[j] = inf;
  std::size_t i = 0;
  for (; i + 4 <= s.count; i += 4) {
    const V x0 = Splat<V>(s.candidateX[i]), y0 = Splat<V>(s.candidateY[i]);
    const V x1 = Splat<V>(s.candidateX[i + 1]), y1 = Splat<V>(s.candidateY[i + 1]);
    const V x2 = Splat<V>(s.candidateX[i + 2]), y2 = Splat<V>(s.candidateY[i + 2]);
    const V x3 = Splat<V>(s.candidateX[i + 3]), y3 = Splat<V>(s.candidateY[i + 3]);
    V r0 = Splat<V>(inf), r1 = r0, r2 = r0, r3 = r0;
    for (std::size_t j = 0; j < stride; j += kWidth<V>) {
      const V bx = Load<V>(tx + j), by = Load<V>(ty + j);
      const V dx0 = x0 - bx, dy0 = y0 - by, dx1 = x1 - bx, dy1 = y1 - by;
      const V dx2 = x2 - bx, dy2 = y2 - by, dx3 = x3 - bx, dy3 = y3 - by;
      const V q0 = dx0 * dx0 + dy0 * dy0, q1 = dx1 * dx1 + dy1 * dy1;
      const V q2 = dx2 * dx2 + dy2 * dy2, q3 = dx3 * dx3 + dy3 * dy3;
      r0 = Smaller(q0, r0);
      r1 = Smaller(q1, r1);
      r2 = Smaller(q2, r2);
      r3 = Smaller(q3, r3);
      const V column = Smaller(Smaller(Smaller(q0, q1), Smaller(q2, q3)), Load<V>(columns + j));
      std::memcpy(columns + j, &column, sizeof column);
    }
    s.rowSquared[i] = SmallestLane(r0);
    s.rowSquared[i + 1] = SmallestLane(r1);
    s.rowSquared[i + 2] = SmallestLane(r2);
    s.rowSquared[i + 3] = SmallestLane(r3);
  }
  for (; i < s.count; ++i) {
    const V cx = Splat<V>(s.candidateX[i]), cy = Splat<V>(s.candidateY[i]);
    V row = Splat<V>(inf);
    for (std::size_t j = 0; j < stride; j += kWidth<V>) {
      const V dx = cx - Load<V>(tx + j);
      const V dy = cy - Load<V>(ty + j);
      const V squared = dx * dx + dy * dy;
      row = Smaller(squared, row);
      const V column = Smaller(squared, Load<V>(columns + j));
      std::memcpy(columns + j, &column, sizeof column);
    }
    s.rowSquared[i] = SmallestLane(row);
  }
}

}  // namespace

namespace {

// The free point of a row that CloudDistance's scan picks, as the matcher's four-lane
// NearestFree picks it: the first at the smallest distance below the largest float, or slot 0
// with that float when there is none. Each lane keeps its first smallest; across lanes the
// smaller value, then the smaller index, wins.
template <class V, class I>
FreeChoice NearestFreeOf(const float* row, const float* taken, std::size_t stride) {
  constexpr float max = std::numeric_limits<float>::max();
  V best = Splat<V>(max);
  I bestIndex{};
  I index;
  for (int l = 0; l < kWidth<V>; ++l) index[l] = l;
  for (std::size_t j = 0; j < stride; j += kWidth<V>) {
    const V v = Load<V>(row + j) + Load<V>(taken + j);
    const I better = v < best;
    best = better ? v : best;
    bestIndex = better ? index : bestIndex;
    index += kWidth<V>;
  }
  // No lane holds NaN (never taken as smaller) or −0 (distances are +0 or more), so the
  // smallest value comes out the same in any order; among the lanes that hold it, the smallest
  // index is the first point at that value.
  const float m = SmallestLane(best);
  if (!(m < max)) return {0, max};
  const I none = I{} + std::numeric_limits<std::int32_t>::max();
  const I at = best == Splat<V>(m) ? bestIndex : none;
  return {static_cast<std::size_t>(SmallestLane(at)), m};
}

// sqrtOf rounds each lane as std::sqrt does (IEEE: correctly rounded).
template <class V, class Sqrt>
void Distances(const DistanceTable& t, Sqrt sqrtOf) {
  const float* const toX = t.toX;
  const float* const toY = t.toY;
  for (std::size_t i = 0; i < t.count; ++i) {
    const V ax = Splat<V>(t.fromX[i]), ay = Splat<V>(t.fromY[i]);
    float* const row = t.out + i * t.stride;
    for (std::size_t j = 0; j < t.stride; j += kWidth<V>) {
      const V dx = ax - Load<V>(toX + j);
      const V dy = ay - Load<V>(toY + j);
      const V d = sqrtOf(dx * dx + dy * dy);
      std::memcpy(row + j, &d, sizeof d);
    }
  }
}

}  // namespace
