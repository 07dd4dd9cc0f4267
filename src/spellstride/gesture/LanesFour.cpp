// The $1 search on four lanes: SSE2 on x86-64, wasm SIMD in a browser build made with -msimd128.
#include "spellstride/gesture/RotationSearchKernel.h"

#if defined(SPELLSTRIDE_FOUR_LANES)

namespace {

typedef float Four __attribute__((vector_size(16)));

Four SquareRoot(Four v) {
#if defined(__SSE2__)
  return __builtin_ia32_sqrtps(v);
#else
  return __builtin_wasm_sqrt_f32x4(v);
#endif
}

}  // namespace

void SearchFourLanes(const LaneSearch& search, float* out) { SearchLanes<Four>(search, out, SquareRoot); }

#endif
