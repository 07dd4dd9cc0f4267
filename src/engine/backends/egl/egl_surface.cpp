// The off-screen surface: an EGL context, a framebuffer object, and the pixels read back.
#include "engine/backends/egl/egl_surface.h"

#include "engine/core/world.h"
#include "engine/frame/frame.h"
#include "engine/render/gl/render_service.h"

namespace engine {

namespace {

// Gives the render service a framebuffer to draw into and keeps a copy of the pixels. begin makes
// the context current and binds the target, end reads the target into frame_, and capture asks the
// service to draw and then returns that frame_.
constexpr int kLargestSide = 8192;

}  // namespace

EglSurface::EglSurface(std::unique_ptr<EglContext> context, std::unique_ptr<OffscreenTarget> target, glm::ivec2 size)
    : context_(std::move(context)), target_(std::move(target)), drawSize_(size) {}

std::unique_ptr<EglSurface> EglSurface::open(const Screen& size, std::string& error) {
  if (size.width <= 0 || size.height <= 0 || size.width > kLargestSide || size.height > kLargestSide) {
    error = "screen size out of range";
    return nullptr;
  }
  auto context = EglContext::create(error);
  if (!context) return nullptr;
  auto target = std::make_unique<OffscreenTarget>(size.width, size.height);
  if (!target->complete()) {
    error = "the off-screen framebuffer is not complete";
    return nullptr;
  }
  return std::unique_ptr<EglSurface>(new EglSurface(std::move(context), std::move(target), {size.width, size.height}));
}

glm::ivec2 EglSurface::begin(const Screen& screen) {
  // Must come first: the calls on the target below are GL work and act on whichever context is
  // current.
  context_->makeCurrent();
  OffscreenTarget::fit(target_, drawSize_, screen);
  target_->bind();
  return {target_->width(), target_->height()};
}

void EglSurface::end() {
  // The size is taken from the target, not drawSize_, so that it matches the pixels Frame::at
  // indexes.
  frame_.width = target_->width();
  frame_.height = target_->height();
  frame_.pixels = target_->read();
}

const EglSurface::Frame& EglSurface::capture(World& world) {
  world.service<RenderService>().drawNow(world);
  // A reference to the one stored frame, which the next end overwrites; copy it to compare two
  // captures.
  return frame_;
}

EglSurface* openOffscreen(World& world, std::string& error) {
  auto surface = EglSurface::open(world.screen(), error);
  // Taken before the move below empties `surface`; it stays valid only while the service keeps the
  // surface.
  EglSurface* kept = surface.get();
  if (!surface || !world.service<RenderService>().attach(std::move(surface), buildFrame, error)) return nullptr;
  return kept;
}

}  // namespace engine
