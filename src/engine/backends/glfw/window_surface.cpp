// Drawing at the shown size and the letterboxed copy into the window.
#include "engine/backends/glfw/window_surface.h"

#include "engine/backends/glfw/letterbox.h"

#include <GLES3/gl3.h>

namespace engine {

std::unique_ptr<WindowSurface> WindowSurface::open(GlfwWindow& window, const Screen& screen, std::string& error) {
  if (screen.width <= 0 || screen.height <= 0) {
    error = "screen size out of range";
    return nullptr;
  }
  auto target = std::make_unique<OffscreenTarget>(screen.width, screen.height);
  if (!target->complete()) {
    error = "the off-screen framebuffer is not complete";
    return nullptr;
  }
  return std::unique_ptr<WindowSurface>(new WindowSurface(window, std::move(target)));
}

// Stores the framebuffer size and viewport that present() uses later, so this must run before
// end() in each frame. The returned size is the target's, which is what the renderer draws into.
glm::ivec2 WindowSurface::begin(const Screen& screen) {
  framebuffer_ = window_.framebufferSize();
  viewport_ = Letterbox::fit(framebuffer_, {screen.width, screen.height}).viewport();
  // A window draws at the size it shows, not more.
  OffscreenTarget::fit(target_, {static_cast<int>(viewport_.width), static_cast<int>(viewport_.height)}, screen);
  target_->bind();
  return {target_->width(), target_->height()};
}

void WindowSurface::end() {
  present();
  window_.swapBuffers();
}

void WindowSurface::present() const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, framebuffer_.x, framebuffer_.y);
  // The scissor test limits both clears and blits; left on by the renderer, it could cut off the
  // bars or the picture.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  target_->bindForReading();
  // fit() yields whole numbers, so these casts lose nothing.
  const auto x0 = static_cast<GLint>(viewport_.x), y0 = static_cast<GLint>(viewport_.y);
  glBlitFramebuffer(0, 0, target_->width(), target_->height(), x0, y0, x0 + static_cast<GLint>(viewport_.width),
                    y0 + static_cast<GLint>(viewport_.height), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Resets the read and draw bindings together, so later GL calls do not touch the target by
  // accident.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
