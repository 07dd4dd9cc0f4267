// Off-screen frames on request, inside the render stage.
#include "platform/render_gl/render_service.h"

#include "platform/render_gl/egl_context.h"
#include "platform/render_gl/gl_renderer.h"
#include "platform/render_gl/offscreen_target.h"
#include "platform/world.h"

namespace engine {

// Builds a context, a framebuffer and a renderer in that order, then draws the world into the
// framebuffer and reads the pixels back into frame_. open stores renderer_ last, so a null
// renderer_ tells render and capture that there is nothing to draw with.
RenderService::RenderService() = default;
RenderService::~RenderService() {
  // GL objects go while their context is still current.
  renderer_.reset();
  target_.reset();
  context_.reset();
}

bool RenderService::open(World& world, std::string& error) {
  const Screen& screen = world.screen();
  // Each side must be 1 to 8192: 8192 x 1 passes, 8193 x 1 is refused before a context is made.
  if (screen.width <= 0 || screen.height <= 0 || screen.width > 8192 || screen.height > 8192) {
    error = "screen size out of range";
    return false;
  }
  context_ = EglContext::create(error);
  if (!context_) return false;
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

void RenderService::render(World& world) {
  // Steps count even when no frame is drawn, so frame_.number tells which step a frame shows.
  ++steps_;
  if (!renderer_ || !wanted_) return;
  // One request yields one frame; without a renderer the request stays pending.
  wanted_ = false;
  capture(world);
}

const RenderService::Frame& RenderService::capture(World& world) {
  if (!renderer_) return frame_;
  context_->makeCurrent();
  target_->bind();
  renderer_->draw(world, target_->width(), target_->height());
  frame_.width = target_->width();
  frame_.height = target_->height();
  frame_.pixels = target_->read();
  frame_.number = steps_;
  return frame_;
}

}  // namespace engine
