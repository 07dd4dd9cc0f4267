// The $1 search and the $P kernels on eight lanes with AVX2: CMake builds this file
// alone with -mavx2 (which does not enable FMA, and contraction is off anyway), and the
// callers run it only when the processor has AVX2.
#include "spellstride/gesture/NearestPointKernel.h"
#include "spellstride/gesture/RotationSearchKernel.h"

#if defined(SPELLSTRIDE_EIGHT_LANES)
#if !defined(__AVX2__)
#error "LanesEight.cpp needs -mavx2"
#endif

namespace {

typedef float Eight __attribute__((vector_size(32)));
typedef std::int32_t EightIndices __attribute__((vector_size(32)));

Eight SquareRoot(Eight v) { return __builtin_ia32_sqrtps256(v); }

}  // namespace

void SearchEightLanes(const LaneSearch& search, float* out) { SearchLanes<Eight>(search, out, SquareRoot); }
void NearestEightLanes(const NearestSearch& search) { NearestSquared<Eight>(search); }
FreeChoice NearestFreeEightLanes(const float* row, const float* taken, std::size_t stride) {
  return NearestFreeOf<Eight, EightIndices>(row, taken, stride);
}
void DistancesEightLanes(const DistanceTable& table) { Distances<Eight>(table, SquareRoot); }

#endif
