// Where a drawing surface's canvas lies on the screen, so overlays can sit over it and
// canvas pixels (a template's points) can be shown where a finger would draw them.
#pragma once

#include "engine/render/rect.h"

#include <glm/vec2.hpp>

#include <optional>

namespace Inkpad {
class Drawable;
}

class CanvasScreenArea {
 public:
  // None while the surface lacks its camera or sprite.
  static std::optional<CanvasScreenArea> of(const Inkpad::Drawable& surface);

  // Screen pixels, origin bottom left.
  engine::Rect rect() const { return rect_; }
  // A canvas pixel (x from the left edge, y from the bottom) to screen pixels.
  glm::vec2 toScreen(glm::vec2 canvasPixel) const;

 private:
  CanvasScreenArea(engine::Rect rect, glm::vec2 canvasSize) : rect_(rect), canvasSize_(canvasSize) {}

  engine::Rect rect_;
  glm::vec2 canvasSize_;
};
