// The renderer's part in the frame loop: only a host that wants pictures installs it, so the
// headless game never touches GL. The host's back end gives the surface; a frame is drawn into
// it in the render stage of every step (a window, a page) or of the steps that asked for one.
#pragma once

#include "engine/core/service.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/surface.h"

#include <memory>
#include <string>

namespace engine {

class GlRenderer;

// Fills a frame's draw list from the world (engine/frame's buildFrame in every host).
using FrameBuilder = void (*)(World& world, DrawList& list);

class RenderService : public Service {
 public:
  RenderService();
  ~RenderService() override;

  // Frames from now on are gathered by `build` and go to `surface`, whose context is current.
  // False, with the reason, when the renderer cannot start on it.
  bool attach(std::unique_ptr<Surface> surface, FrameBuilder build, std::string& error);
  // The next step's render stage draws a frame, where the surface does not draw every one.
  void requestFrame() { wanted_ = true; }
  void render(World& world) override;
  // Draws the world as it stands, between steps (tests compare pictures of one state).
  void drawNow(World& world);

 private:
  // Declared first, so the renderer's GL objects go while the surface's context is there.
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<GlRenderer> renderer_;
  FrameBuilder build_ = nullptr;
  DrawList list_;  // the frame being drawn
  bool wanted_ = false;
};

}  // namespace engine
