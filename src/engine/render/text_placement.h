// Where and how a text is laid out: what the UI asks of a font, whichever back end draws it.
#pragma once

#include "engine/render/rect.h"

#include <glm/vec2.hpp>

namespace engine {

// Its box (screen pixels), the anchor (0..1 across and up) that aligns it there, its size, and
// what happens to a line wider than the box.
struct TextPlacement {
  enum class Overflow {
    Wrap,     // break at spaces onto more lines
    KeepEnd,  // one line per paragraph; when too wide its end shows and its start is cut
  };
  Rect box;
  glm::vec2 anchor{0.0f, 1.0f};
  float pixelSize = 0.0f;
  Overflow overflow = Overflow::Wrap;
};

}  // namespace engine
