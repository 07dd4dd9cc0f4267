// The nearest-point search written once for any width, compiled by each width's own file.
#pragma once

#include "spellstride/gesture/NearestPointLanes.h"
#include "spellstride/gesture/RotationSearchKernel.h"

#include <limits>

// Unnamed, as in RotationSearchKernel.h: each width's file keeps its own copy.
namespace {

template <class V>
V Smaller(V a, V b) {
  return a < b ? a : b;
}

// The squares are dx² + dy² exactly as Recognizer::Distance forms them, before its square root.
template <class V>
void NearestSquared(const NearestSearch& s) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  for (std::size_t j = 0; j < s.stride; ++j) s.columnSquared[j] = inf;
  for (std::size_t i = 0; i < s.count; ++i) {
    const V cx = Splat<V>(s.candidateX[i]), cy = Splat<V>(s.candidateY[i]);
    V row = Splat<V>(inf);
    for (std::size_t j = 0; j < s.stride; j += kWidth<V>) {
      const V dx = cx - Load<V>(s.templateX + j);
      const V dy = cy - Load<V>(s.templateY + j);
      const V squared = dx * dx + dy * dy;
      row = Smaller(squared, row);
      const V column = Smaller(squared, Load<V>(s.columnSquared + j));
      std::memcpy(s.columnSquared + j, &column, sizeof column);
    }
    float m = inf;
    for (int l = 0; l < kWidth<V>; ++l)
      if (row[l] < m) m = row[l];
    s.rowSquared[i] = m;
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
  FreeChoice choice{0, max};
  std::int32_t at = 0;
  for (int l = 0; l < kWidth<V>; ++l)
    if (best[l] < choice.distance || (best[l] == choice.distance && choice.distance < max && bestIndex[l] < at)) {
      choice.distance = best[l];
      at = bestIndex[l];
    }
  choice.slot = static_cast<std::size_t>(at);
  return choice;
}

}  // namespace
