// Where a fixed-size picture sits inside a window of another shape: as large as fits, its
// aspect kept, centred, with bars on the other sides. Whole pixels, so edges stay sharp.
#pragma once

#include "engine/render/rect.h"

#include <glm/vec2.hpp>

namespace engine {

class Letterbox {
 public:
  // `outer` is the window's framebuffer, `inner` the picture, both in pixels.
  static Letterbox fit(glm::ivec2 outer, glm::ivec2 inner);

  // The picture's place in the window, origin bottom left; empty for an empty window.
  const Rect& viewport() const { return viewport_; }
  // A window point (framebuffer pixels, origin bottom left) in picture pixels; points on the
  // bars land on the picture's nearest edge.
  glm::vec2 toPicture(glm::vec2 windowPoint) const;

 private:
  Rect viewport_;
  glm::vec2 inner_{0.0f};
};

}  // namespace engine
