// Frames inside the render stage, into the surface the back end gave.
#include "engine/render/gl/render_service.h"

#include "engine/core/world.h"
#include "engine/render/gl/gl_renderer.h"

namespace engine {

// Holds the surface and renderer together and draws the world through them, on request or every
// step.
RenderService::RenderService() = default;
RenderService::~RenderService() = default;

bool RenderService::attach(std::unique_ptr<Surface> surface, FrameBuilder build, std::string& error) {
  auto renderer = std::make_unique<GlRenderer>();
  // Checked before any member changes, so a failed attach leaves the service as it was.
  if (!renderer->ready()) {
    error = renderer->error();
    return false;
  }
  surface_ = std::move(surface);
  build_ = build;
  renderer_ = std::move(renderer);
  return true;
}

void RenderService::render(World& world) {
  if (!renderer_ || !(wanted_ || surface_->showsEveryFrame())) return;
  wanted_ = false;
  drawNow(world);
}

void RenderService::drawNow(World& world) {
  if (!renderer_) return;
  // Comes first: it makes the context current and gives the size to draw at.
  const glm::ivec2 size = surface_->begin(world.screen());
  build_(world, list_);
  renderer_->draw(list_, size.x, size.y);
  surface_->end();
}

}  // namespace engine
