// The renderer's part in the frame loop: only a host that wants pictures installs it, so the
// headless game never touches GL. `open` makes an off-screen context, `attach` uses a window's;
// a frame is drawn in the render stage of each step for which `requestFrame` was called, kept
// as `lastFrame` off-screen and copied into the window by `present` in a window.
#pragma once

#include "engine/render/color32.h"
#include "engine/render/rect.h"
#include "engine/core/service.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class EglContext;
class GlRenderer;
class OffscreenTarget;

class RenderService : public Service {
 public:
  struct Frame {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
    long number = -1;             // the step that drew it, counted from open
    Color32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  };

  RenderService();
  ~RenderService() override;

  // Off-screen at the world's screen size. False, with the reason, when there is no EGL display.
  bool open(World& world, std::string& error);
  // On the GL ES 3.0 context current now (a window's): frames are drawn at the world's screen
  // size for `present`, and read back only by `capture`.
  bool attach(World& world, std::string& error);
  bool isOpen() const { return renderer_ != nullptr; }

  // Frames from now on at this size (at most the screen's), the world's screen scaled to fit:
  // a window draws at the size it shows, not more.
  void setDrawSize(World& world, int width, int height);
  void requestFrame() { wanted_ = true; }
  void render(World& world) override;
  // Draws the world as it stands, between steps (tests compare pictures of one state).
  const Frame& capture(World& world);
  const Frame& lastFrame() const { return frame_; }
  // Copies the last drawn frame into the default framebuffer at `viewport` (framebuffer
  // pixels), black around it.
  void present(const Rect& viewport, int framebufferWidth, int framebufferHeight) const;

 private:
  std::unique_ptr<EglContext> context_;
  std::unique_ptr<OffscreenTarget> target_;
  std::unique_ptr<GlRenderer> renderer_;
  bool makeTarget(World& world, std::string& error);
  void drawFrame(World& world);

  Frame frame_;
  long steps_ = 0;
  bool wanted_ = false;
};

}  // namespace engine
