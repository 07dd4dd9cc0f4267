// The page's canvas with its WebGL 2 context, and the renderer's surface on it. The page sizes
// the canvas to the phone; the game's screen takes that shape, and the drawing buffer has the
// phone's own pixels (never more than the screen's), so nothing is stretched and no pixel is
// drawn that the phone cannot show.
#pragma once

#include "engine/core/screen.h"
#include "engine/render/gl/surface.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct GLFWwindow;

namespace web {

class Canvas {
 public:
  // The canvas the page made (a CSS selector). Null, with the reason, when the browser gives
  // no WebGL 2 context.
  static std::unique_ptr<Canvas> open(const char* selector, std::string& error);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // `screen` and the drawing buffer take the shape the page gave the canvas; true when either
  // changed.
  bool followPage(engine::Screen& screen);
  // Frames drawn into the canvas, which the page shows when the frame's callback returns. The
  // surface must not outlive the canvas.
  std::unique_ptr<engine::Surface> surface();

 private:
  Canvas(const char* selector, GLFWwindow* window) : selector_(selector), window_(window) {}

  const char* selector_;
  GLFWwindow* window_;
  glm::ivec2 buffer_{0};  // the drawing buffer, in device pixels
};

}  // namespace web
