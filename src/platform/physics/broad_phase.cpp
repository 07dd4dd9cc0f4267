// Sweeps along the axis on which the boxes spread most, so a long level sorted along its
// running axis keeps each box's list of neighbours short.
#include "platform/physics/broad_phase.h"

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

}  // namespace

void sweepAndPrune(const std::vector<Bounds>& boxes, std::vector<std::size_t> candidates,
                   const std::function<void(std::size_t, std::size_t)>& onPair) {
  const int axis = widestAxis(boxes, candidates);
  std::sort(candidates.begin(), candidates.end(),
            [&](std::size_t a, std::size_t b) { return boxes[a].min()[axis] < boxes[b].min()[axis]; });
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    const Bounds& box = boxes[candidates[k]];
    const float end = box.max()[axis];
    for (std::size_t m = k + 1; m < candidates.size() && boxes[candidates[m]].min()[axis] <= end; ++m)
      if (box.intersects(boxes[candidates[m]])) onPair(candidates[k], candidates[m]);
  }
}

}  // namespace engine
