/*
 * Stateless helpers: a layer-mask test and a linear range mapping.
 */
#include "spellstride/core/Extensions.h"

#include "engine/core/object.h"

#include <cstdint>

bool Extensions::IsGameObjectIn(engine::LayerMask lm, const engine::Object& obj) {
  // Shifting by a negative count or past 31 would be undefined.
  if (obj.layer < 0 || obj.layer > 31) return false;
  const std::uint32_t bit = std::uint32_t{1} << obj.layer;
  return static_cast<std::int32_t>(lm.value & bit) > 0;
}

float Extensions::Remap(float value, float from1, float to1, float from2, float to2) {
  // Not clamped: 15 from 0..10 to 0..100 gives 150.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}
