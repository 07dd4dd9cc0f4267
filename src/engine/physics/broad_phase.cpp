// Sweeps along the axis on which the boxes spread most, so a long level sorted along its
// running axis keeps each box's list of neighbours short; only the lead boxes look for theirs.
#include "engine/physics/broad_phase.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {
namespace {

int widestAxis(const std::vector<Bounds>& boxes, const std::vector<std::size_t>& candidates) {
  glm::vec3 lo(0.0f), hi(0.0f);
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const glm::vec3 c = boxes[candidates[k]].center;
    lo = k == 0 ? c : glm::min(lo, c);
    hi = k == 0 ? c : glm::max(hi, c);
  }
  const glm::vec3 spread = hi - lo;
  return spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
}

// Each box's extent on the axis and its traits side by side, so the sweep reads one small array.
struct Span {
  float lo;
  float hi;
  std::size_t index;
  std::uint8_t traits;
};

}  // namespace

void sweepAndPrune(const std::vector<Bounds>& boxes, const std::vector<std::uint8_t>& traits, std::uint8_t wanted,
                   std::uint8_t lead, const std::vector<std::size_t>& candidates,
                   const std::function<void(std::size_t, std::size_t)>& onPair) {
  const int axis = widestAxis(boxes, candidates);
  std::vector<Span> spans;
  spans.reserve(candidates.size());
  for (std::size_t i : candidates) spans.push_back({boxes[i].min()[axis], boxes[i].max()[axis], i, traits[i]});
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo < b.lo; });
  const auto test = [&](const Span& first, const Span& second) {
    if (((first.traits | second.traits) & wanted) != wanted) return;
    if (boxes[first.index].intersects(boxes[second.index])) onPair(first.index, second.index);
  };
  const auto leads = [lead](const Span& s) { return lead == 0 || (s.traits & lead) != 0; };
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const Span& a = spans[k];
    if (!leads(a)) continue;
    // Boxes starting before it that reach it; a lead one there met it in its own forward pass.
    for (std::size_t m = 0; m < k; ++m)
      if (!leads(spans[m]) && spans[m].hi >= a.lo) test(spans[m], a);
    for (std::size_t m = k + 1; m < spans.size() && spans[m].lo <= a.hi; ++m) test(a, spans[m]);
  }
}

}  // namespace engine
