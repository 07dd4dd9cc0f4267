// Sort and sweep: the pairs of boxes that overlap, in O(n log n) plus the pairs found.
#pragma once

#include "platform/physics/bounds.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// Calls onPair(i, j) once for each overlapping pair of boxes[i] and boxes[j] (i != j,
// in no particular order) among those listed in `candidates`.
void sweepAndPrune(const std::vector<Bounds>& boxes, const std::vector<std::size_t>& candidates,
                   const std::function<void(std::size_t, std::size_t)>& onPair);

}  // namespace engine
