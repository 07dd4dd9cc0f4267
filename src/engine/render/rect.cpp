/*
 * Converts a Rect to and from a four-number JSON array; a failed load leaves the target as it was.
 */
#include "engine/render/rect.h"

#include "engine/core/reflect_json.h"

namespace engine {

bool Codec<Rect>::load(const Json& j, Rect& v, LoadContext& c) {
  float f[4];
  if (!loadFloats<4>(j, f, c)) return false;
  v = {f[0], f[1], f[2], f[3]};
  return true;
}

Json Codec<Rect>::save(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }

}  // namespace engine
