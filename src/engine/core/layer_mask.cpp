/*
 * Reads a layer mask from JSON, either as a number holding the bits or as a list of layer indexes,
 * and writes it back as a number whichever form it had.
 */
#include "engine/core/layer_mask.h"

#include "engine/core/reflect_json.h"

namespace engine {

bool Codec<LayerMask>::load(const Json& j, LayerMask& v, LoadContext& c) {
  if (j.is_number_unsigned() || (j.is_number_integer() && j.get<long long>() >= 0)) {
    if (!codec::expect(j.get<unsigned long long>() <= 0xffffffffull, c, "a 32-bit mask", j)) return false;
    v.value = static_cast<std::uint32_t>(j.get<unsigned long long>());
    return true;
  }
  if (j.is_number_integer()) {  // a negative mask, as an editor writes "everything"
    // Going through 32 signed bits keeps the bit pattern: -1 becomes 0xffffffff, all layers.
    v.value = static_cast<std::uint32_t>(static_cast<std::int32_t>(j.get<long long>()));
    return true;
  }
  if (!codec::expect(j.is_array(), c, "a mask number or a list of layers", j)) return false;
  v.value = 0;
  for (const auto& layer : j) {
    if (!codec::expect(layer.is_number_integer() && layer.get<int>() >= 0 && layer.get<int>() < 32, c, "layers 0 to 31",
                       j))
      return false;
    // The list [0, 3] gives 1 | 8 = 9; repeated layers change nothing.
    v.value |= 1u << layer.get<int>();
  }
  return true;
}

Json Codec<LayerMask>::save(LayerMask v) { return v.value; }

}  // namespace engine
