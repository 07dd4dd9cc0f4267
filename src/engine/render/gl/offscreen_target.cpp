// Renderbuffer-backed framebuffer for pictures without a window.
#include "engine/render/gl/offscreen_target.h"

#include <algorithm>

namespace engine {

// Owns a framebuffer with one colour and one depth renderbuffer, made at construction and never
// resized; fit() builds a new object when the size changes. Construction leaves the new
// framebuffer bound, so callers must bind the one they want afterwards.
OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

OffscreenTarget::~OffscreenTarget() {
  glDeleteRenderbuffers(1, &depth_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
void OffscreenTarget::bindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_); }

std::vector<Color32> OffscreenTarget::read() const {
  std::vector<Color32> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Binds for drawing as well as reading, and the binding stays after the call.
  bind();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

void OffscreenTarget::fit(std::unique_ptr<OffscreenTarget>& target, glm::ivec2 size, const Screen& screen) {
  // On a 1920 by 1080 screen a request for 2560 by 0 becomes 1920 by 1. The inner max keeps
  // clamp's upper bound from falling below its lower one.
  const int width = std::clamp(size.x, 1, std::max(1, screen.width));
  const int height = std::clamp(size.y, 1, std::max(1, screen.height));
  if (target && target->width() == width && target->height() == height) return;
  auto fitted = std::make_unique<OffscreenTarget>(width, height);
  // The old target is released only once its replacement is complete; if there was none, the
  // pointer stays null.
  if (fitted->complete()) target = std::move(fitted);
}

}  // namespace engine
