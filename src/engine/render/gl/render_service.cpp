// Frames on request, inside the render stage: off-screen, or for a window to show.
#include "engine/render/gl/render_service.h"

#include "engine/backends/egl/egl_context.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

RenderService::RenderService() = default;
RenderService::~RenderService() {
  // GL objects go while their context is still current.
  renderer_.reset();
  target_.reset();
  context_.reset();
}

bool RenderService::open(World& world, std::string& error) {
  context_ = EglContext::create(error);
  if (!context_) return false;
  return makeTarget(world, error);
}

bool RenderService::attach(World& world, std::string& error) { return makeTarget(world, error); }

bool RenderService::makeTarget(World& world, std::string& error) {
  const Screen& screen = world.screen();
  if (screen.width <= 0 || screen.height <= 0 || screen.width > 8192 || screen.height > 8192) {
    error = "screen size out of range";
    return false;
  }
  target_ = std::make_unique<OffscreenTarget>(screen.width, screen.height);
  if (!target_->complete()) {
    error = "the off-screen framebuffer is not complete";
    return false;
  }
  auto renderer = std::make_unique<GlRenderer>();
  if (!renderer->ready()) {
    error = renderer->error();
    return false;
  }
  renderer_ = std::move(renderer);
  return true;
}

void RenderService::setDrawSize(World& world, int width, int height) {
  if (!renderer_) return;
  width = std::clamp(width, 1, world.screen().width);
  height = std::clamp(height, 1, world.screen().height);
  if (target_->width() == width && target_->height() == height) return;
  if (context_) context_->makeCurrent();
  auto target = std::make_unique<OffscreenTarget>(width, height);
  // An incomplete framebuffer keeps the old size rather than drawing nowhere.
  if (target->complete()) target_ = std::move(target);
}

void RenderService::render(World& world) {
  ++steps_;
  if (!renderer_ || !wanted_) return;
  wanted_ = false;
  // A window shows the frame straight from the GPU; reading it back would only cost time.
  if (context_)
    capture(world);
  else
    drawFrame(world);
}

void RenderService::drawFrame(World& world) {
  if (context_) context_->makeCurrent();
  target_->bind();
  renderer_->draw(world, target_->width(), target_->height());
}

const RenderService::Frame& RenderService::capture(World& world) {
  if (!renderer_) return frame_;
  drawFrame(world);
  frame_.width = target_->width();
  frame_.height = target_->height();
  frame_.pixels = target_->read();
  frame_.number = steps_;
  return frame_;
}

void RenderService::present(const Rect& viewport, int framebufferWidth, int framebufferHeight) const {
  if (!target_) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  target_->bindForReading();
  const auto x0 = static_cast<GLint>(viewport.x), y0 = static_cast<GLint>(viewport.y);
  glBlitFramebuffer(0, 0, target_->width(), target_->height(), x0, y0, x0 + static_cast<GLint>(viewport.width),
                    y0 + static_cast<GLint>(viewport.height), GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
