// Sort and sweep: the pairs of boxes that overlap, in O(n log n) plus the boxes each lead box
// is compared with.
#pragma once

#include "engine/physics/bounds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Calls onPair(i, j) once for each overlapping pair of boxes[i] and boxes[j] (i != j) among
// those listed in `candidates` whose two boxes between them carry every bit of `wanted` in
// `traits` (one byte per box); other pairs are not even tested for overlap. `lead` is one bit
// of `wanted` that few boxes carry (the colliders that changed): only pairs with a lead box
// can qualify, so the sweep starts from those alone (0: from every box). The pairs come in the order of a sweep
// over every candidate along the axis where the boxes spread most, i before j when boxes[i]
// starts first along it.
void sweepAndPrune(const std::vector<Bounds>& boxes, const std::vector<std::uint8_t>& traits, std::uint8_t wanted,
                   std::uint8_t lead, const std::vector<std::size_t>& candidates,
                   const std::function<void(std::size_t, std::size_t)>& onPair);

}  // namespace engine
