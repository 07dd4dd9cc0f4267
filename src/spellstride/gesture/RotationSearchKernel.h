// The lane search itself, written once for any width and compiled by each width's own file
// with that width's instruction set.
#pragma once

#include "spellstride/gesture/RotationSearchLanes.h"

#include <cstdint>
#include <cstring>
#include <utility>

// An unnamed namespace on purpose: every file that includes this gets its own copy, built for
// its own instruction set, which the linker can never swap for another file's.
namespace {

template <class V>
constexpr int kWidth = sizeof(V) / sizeof(float);

// Written as a list of x, not lane by lane, so that it compiles to one broadcast.
template <class V>
V Splat(float x) {
  return [x]<std::size_t... L>(std::index_sequence<L...>) { return V{((void)L, x)...}; }
  (std::make_index_sequence<kWidth<V>>());
}

template <class V>
V Load(const float* p) {
  V v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// PathDistance of the drawing turned by each lane's (cos, sin) to each lane's template,
// formed as RotateBy and Recognizer::Distance form it, summed point by point in order.
template <class V, class Sqrt>
V DistanceAt(const LaneSearch& s, V cos, V sin, Sqrt sqrtOf) {
  const V cx = Splat<V>(s.centroidX), cy = Splat<V>(s.centroidY);
  V sum = Splat<V>(0.0f);
  for (std::size_t i = 0; i < s.count; ++i) {
    const V ox = Splat<V>(s.offsetX[i]), oy = Splat<V>(s.offsetY[i]);
    const V dx = cx + (cos * ox - sin * oy) - Load<V>(s.templateX + i * kWidth<V>);
    const V dy = cy + (sin * ox + cos * oy) - Load<V>(s.templateY + i * kWidth<V>);
    sum += sqrtOf(dx * dx + dy * dy);
  }
  return sum / Splat<V>(static_cast<float>(s.count));
}

// GoldenSectionMinimum in every lane: each lane walks the rotation tree along its own
// branches; one that has stopped narrowing keeps its two values.
template <class V, class Sqrt>
void SearchLanes(const LaneSearch& s, float* out, Sqrt sqrtOf) {
  constexpr int W = kWidth<V>;
  const RotationTree& tree = *s.tree;
  V f1 = DistanceAt(s, Splat<V>(tree.first.Cos), Splat<V>(tree.first.Sin), sqrtOf);
  V f2 = DistanceAt(s, Splat<V>(tree.second.Cos), Splat<V>(tree.second.Sin), sqrtOf);
  std::int32_t node[W] = {};
  for (;;) {
    const auto firstIsSmaller = f1 < f2;
    auto narrows = firstIsSmaller;
    V cos, sin;
    bool any = false;
    for (int l = 0; l < W; ++l) {
      const RotationTree::Node& at = tree.nodes[static_cast<std::size_t>(node[l])];
      narrows[l] = at.narrows ? -1 : 0;
      any |= at.narrows;
      node[l] = at.next[firstIsSmaller[l] != 0];
      const RotationTree::Turn& turn = tree.nodes[static_cast<std::size_t>(node[l])].turn;
      cos[l] = turn.Cos;
      sin[l] = turn.Sin;
    }
    if (!any) break;
    const V fresh = DistanceAt(s, cos, sin, sqrtOf);
    const V nextF1 = firstIsSmaller ? fresh : f2;
    const V nextF2 = firstIsSmaller ? f1 : fresh;
    f1 = narrows ? nextF1 : f1;
    f2 = narrows ? nextF2 : f2;
  }
  const V best = f1 < f2 ? f1 : f2;
  std::memcpy(out, &best, sizeof best);
}

}  // namespace
