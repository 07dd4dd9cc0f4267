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
