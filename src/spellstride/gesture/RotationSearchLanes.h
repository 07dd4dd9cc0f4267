// The $1 rotation search of one drawing against a group of templates at once, one template per
// lane, each lane adding its distances in the literal order: the same bits, several at a time.
#pragma once

#include "spellstride/gesture/RotationTree.h"

#include <cstddef>

struct LaneSearch {
  std::size_t count = 0;  // points in the drawing and in every template
  float centroidX = 0.0f, centroidY = 0.0f;
  const float* offsetX = nullptr;  // the drawing's points less its centroid, as RotateBy forms them
  const float* offsetY = nullptr;
  // Point i of the template in lane l at [i * width + l].
  const float* templateX = nullptr;
  const float* templateY = nullptr;
  const RotationTree* tree = nullptr;
};

// Each writes, for every lane l, GoldenSectionMinimum of the drawing against lane l's template
// to out[l]. Four lanes come with SSE2 or wasm SIMD; eight and sixteen are compiled in where
// CMake builds their files with AVX2 and AVX-512 (SPELLSTRIDE_EIGHT_LANES, ..._SIXTEEN_LANES)
// and may run only where the processor has those.
#if defined(__SSE2__) || defined(__wasm_simd128__)
#define SPELLSTRIDE_FOUR_LANES 1
void SearchFourLanes(const LaneSearch& search, float* out);
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
void SearchEightLanes(const LaneSearch& search, float* out);
#endif
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
void SearchSixteenLanes(const LaneSearch& search, float* out);
#endif
