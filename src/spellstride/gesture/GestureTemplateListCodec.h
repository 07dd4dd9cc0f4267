// How a template list sits in an asset file: the form GesturesDataFields reads and writes,
// so the engine's loader and the glyph tool agree on every file, bit for bit.
#pragma once

#include "engine/core/reflect.h"
#include "spellstride/gesture/GestureTemplate.h"

#include <vector>

namespace engine {

// A file damaged anywhere loads no template at all: one list without the other would leave
// the raw and processed lists out of step. Only the first fault is reported.
template <>
struct Codec<std::vector<GestureTemplate>> {
  static bool load(const Json& j, std::vector<GestureTemplate>& v, LoadContext& c);
  static Json save(const std::vector<GestureTemplate>& v);
};

}  // namespace engine
