// Sort and sweep: the pairs of boxes that overlap, in O(n log n) plus the pairs found.
#pragma once

#include "engine/physics/bounds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Calls onPair(i, j) once for each overlapping pair of boxes[i] and boxes[j] (i != j,
// in no particular order) among those listed in `candidates` whose two boxes between them
// carry every bit of `wanted` in `traits` (one byte per box); other pairs are not even tested
// for overlap.
void sweepAndPrune(const std::vector<Bounds>& boxes, const std::vector<std::uint8_t>& traits, std::uint8_t wanted,
                   const std::vector<std::size_t>& candidates,
                   const std::function<void(std::size_t, std::size_t)>& onPair);

}  // namespace engine
