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
  static bool load(const Json& j, LayerMask& v, LoadContext& c) {
    if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
      if (!codec::expect(j.get<unsigned long long>() <= 0xffffffffull, c, "a 32-bit mask", j)) return false;
      v.value = static_cast<std::uint32_t>(j.get<unsigned long long>());
      return true;
    }
    if (j.is_number_integer()) {  // a negative mask, as an editor writes "everything"
      v.value = static_cast<std::uint32_t>(static_cast<std::int32_t>(j.get<long long>()));
      return true;
    }
    if (!codec::expect(j.is_array(), c, "a mask number or a list of layers", j)) return false;
    v.value = 0;
    for (const auto& layer : j) {
      if (!codec::expect(layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32, c,
                         "layers 0 to 31", j))
        return false;
      v.value |= 1u << layer.get<int>();
    }
    return true;
  }
  static Json save(LayerMask v) { return v.value; }
};

}  // namespace engine
