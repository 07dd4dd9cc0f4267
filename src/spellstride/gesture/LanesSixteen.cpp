// The $1 search and the $P kernels on sixteen lanes with AVX-512: CMake builds this
// file alone with -mavx512f, and the callers run it only when the processor has it. A square
// root costs the same at any width on the cores we measured, and it is what bounds the $1
// search, so twice the lanes are nearly twice the speed.
// AVX-512 has FMA, but contraction is off: every product is rounded before it is added.
#include "spellstride/gesture/NearestPointKernel.h"
#include "spellstride/gesture/RotationSearchKernel.h"

#if defined(SPELLSTRIDE_SIXTEEN_LANES)
#if !defined(__AVX512F__)
#error "LanesSixteen.cpp needs -mavx512f"
#endif

namespace {

typedef float Sixteen __attribute__((vector_size(64)));
typedef std::int32_t SixteenIndices __attribute__((vector_size(64)));

// _mm512_sqrt_ps, without the undefined source vector of GCC's header that -Wall warns about:
// every lane, rounded as the current mode says (4).
Sixteen SquareRoot(Sixteen v) {
#if defined(__clang__)
  return __builtin_ia32_sqrtps512(v, 4);
#else
  return __builtin_ia32_sqrtps512_mask(v, v, static_cast<unsigned short>(-1), 4);
#endif
}

}  // namespace

void SearchSixteenLanes(const LaneSearch& search, float* out) { SearchLanes<Sixteen>(search, out, SquareRoot); }
void NearestSixteenLanes(const NearestSearch& search) { NearestSquared<Sixteen>(search); }
FreeChoice NearestFreeSixteenLanes(const float* row, const float* taken, std::size_t stride) {
  return NearestFreeOf<Sixteen, SixteenIndices>(row, taken, stride);
}
void DistancesSixteenLanes(const DistanceTable& table) { Distances<Sixteen>(table, SquareRoot); }

#endif
