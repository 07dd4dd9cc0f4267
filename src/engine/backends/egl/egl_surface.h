// Pictures without a display: the renderer draws into a framebuffer of an off-screen EGL
// context, and each frame it draws is read back, for screenshots and the tests that look at
// pixels.
#pragma once

#include "engine/backends/egl/egl_context.h"
#include "engine/render/color32.h"
#include "engine/render/gl/offscreen_target.h"
#include "engine/render/gl/surface.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

class EglSurface : public Surface {
 public:
  struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
    Color32 at(int x, int y) const {
      return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
  };

  // At `size` (the screen's); null, with the reason, when there is no EGL display or the
  // size cannot be drawn at.
  static std::unique_ptr<EglSurface> open(const Screen& size, std::string& error);

  glm::ivec2 begin(const Screen& screen) override;
  void end() override;
  bool showsEveryFrame() const override { return false; }

  // Frames from now on at this size (at most the screen's), the whole screen scaled into it.
  void setDrawSize(glm::ivec2 size) { drawSize_ = size; }
  const Frame& lastFrame() const { return frame_; }
  // Draws `world` as it stands, between steps, and reads it back.
  const Frame& capture(World& world);

 private:
  EglSurface(std::unique_ptr<EglContext> context, std::unique_ptr<OffscreenTarget> target, glm::ivec2 size);

  // Declared first, so the framebuffer goes while its context is there.
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<OffscreenTarget> target_;
  glm::ivec2 drawSize_;
  Frame frame_;
};

// `world` drawn off screen from now on, at its screen's size: its RenderService on a new
// EglSurface, which the service owns. Null, with the reason, where that cannot be.
EglSurface* openOffscreen(World& world, std::string& error);

}  // namespace engine
