// A set of layers (bit n = layer n), authored as a number or as a list of layer numbers.
#pragma once

#include "engine/core/reflect.h"

#include <cstdint>

namespace engine {

struct LayerMask {
  std::uint32_t value = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers) m.value |= 1u << l;
    return m;
  }
};

template <>
struct Codec<LayerMask> {
  static bool load(const Json& j, LayerMask& v, LoadContext& c);
  static Json save(LayerMask v);
};

}  // namespace engine
