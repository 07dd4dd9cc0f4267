// The renderer's surface in a window: each frame is drawn at the size it is shown at, then
// copied into the window letterboxed (black bars around it) and the buffers swapped.
#pragma once

#include "engine/backends/glfw/glfw_window.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/gl/surface.h"
#include "engine/render/rect.h"

#include <memory>
#include <string>

namespace engine {

class WindowSurface : public Surface {
 public:
  // On the window's context, current now; the first frames at the screen's size. Null, with
  // the reason, when the window's GL cannot give the framebuffer.
  static std::unique_ptr<WindowSurface> open(GlfwWindow& window, const Screen& screen, std::string& error);

  glm::ivec2 begin(const Screen& screen) override;
  void end() override;
  bool showsEveryFrame() const override { return true; }

  // Copies the last drawn frame into the window's back buffer at its letterboxed place, black
  // around it.
  void present() const;

 private:
  WindowSurface(GlfwWindow& window, std::unique_ptr<OffscreenTarget> target)
      : window_(window), target_(std::move(target)) {}

  GlfwWindow& window_;
  std::unique_ptr<OffscreenTarget> target_;
  glm::ivec2 framebuffer_{0};
  Rect viewport_;
};

}  // namespace engine
