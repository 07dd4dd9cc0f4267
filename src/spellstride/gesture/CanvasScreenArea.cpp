// The canvas sprite's corners through the surface's transform and its drawing camera.
#include "spellstride/gesture/CanvasScreenArea.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "spellstride/gesture/Drawable.h"

#include <glm/common.hpp>

// Projects two opposite corners of the sprite's local bounds through the surface's transform and
// camera, and keeps the screen rectangle they span together with the sprite's size in canvas
// pixels. That pair is all toScreen needs to map a canvas pixel by proportion. The result is a
// snapshot: after the surface or camera moves, a new one must be made.
std::optional<CanvasScreenArea> CanvasScreenArea::of(const Inkpad::Drawable& surface) {
  const engine::Camera* camera = surface.drawCam.get();
  const engine::Sprite* sprite = surface.drawable_sprite.get();
  if (!camera || !sprite) return std::nullopt;
  const engine::Bounds local = sprite->bounds();
  const engine::Transform& transform = surface.object().transform();
  const auto onScreen = [&](glm::vec3 corner) {
    const glm::vec3 world = glm::vec3(transform.localToWorld() * glm::vec4(corner, 1.0f));
    return glm::vec2(camera->WorldToScreenPoint(world));
  };
  const glm::vec2 a = onScreen(local.center - local.extents);
  const glm::vec2 b = onScreen(local.center + local.extents);
  // The component-wise min and max keep the size positive even when a mirrored transform swaps the
  // corners.
  return CanvasScreenArea(engine::Rect::fromMinMax(glm::min(a, b), glm::max(a, b)), sprite->rect.size());
}

// Takes the pixel as a fraction of the canvas, then of the rectangle: on a 100 by 100 canvas shown
// at (50, 20) with size (200, 200), pixel (25, 50) lands on (100, 120).
glm::vec2 CanvasScreenArea::toScreen(glm::vec2 canvasPixel) const {
  return rect_.min() + canvasPixel / canvasSize_ * rect_.size();
}
