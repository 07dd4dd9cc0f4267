// Where the renderer's frames go, given by a back end: an off-screen buffer read back for
// pictures (backends/egl), a window (backends/glfw) or the page's canvas (backends/web).
#pragma once

#include "engine/core/screen.h"

#include <glm/vec2.hpp>

namespace engine {

class Surface {
 public:
  virtual ~Surface() = default;
  // Makes the surface's context current and binds the framebuffer the frame is drawn into;
  // the size, in pixels, to draw the whole screen at.
  virtual glm::ivec2 begin(const Screen& screen) = 0;
  // The frame is drawn: the back end keeps it, or shows it.
  virtual void end() = 0;
  // A window or a page shows every step; off screen only the steps asked for are drawn.
  virtual bool showsEveryFrame() const = 0;
};

}  // namespace engine
