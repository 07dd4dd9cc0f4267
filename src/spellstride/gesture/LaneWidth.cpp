// The lane widths compiled into this build, checked against the processor once.
#include "spellstride/gesture/LaneWidth.h"

#include "spellstride/gesture/RotationSearchLanes.h"

// Builds the list by appending in ascending order, each wider width behind its build macro and,
// past four lanes, a processor check, so the widest is simply the last entry.
std::vector<LaneWidth> SupportedLaneWidths() {
  std::vector<LaneWidth> widths{LaneWidth::One};
#if defined(SPELLSTRIDE_FOUR_LANES)
  widths.push_back(LaneWidth::Four);
#endif
#if defined(SPELLSTRIDE_EIGHT_LANES)
  if (__builtin_cpu_supports("avx2")) widths.push_back(LaneWidth::Eight);
#endif
#if defined(SPELLSTRIDE_SIXTEEN_LANES)
  if (__builtin_cpu_supports("avx512f")) widths.push_back(LaneWidth::Sixteen);
#endif
  return widths;
}

LaneWidth WidestLaneWidth() {
  // back() needs that ascending order and a list that is not empty; the static keeps the first
  // answer for later calls.
  static const LaneWidth widest = SupportedLaneWidths().back();
  return widest;
}
