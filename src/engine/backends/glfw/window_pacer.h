// A window's frame pacing: the swap interval and target rate the game set (whichever scene set
// them last), honoured by waiting out the rest of each frame.
#pragma once

#include "engine/backends/glfw/glfw_window.h"
#include "engine/render/frame_pacing.h"

#include <chrono>

namespace engine {

class WindowPacer {
 public:
  explicit WindowPacer(GlfwWindow& window) : window_(window) {}

  // The frame starts now: the wait is counted from here.
  void frameStarts() { start_ = std::chrono::steady_clock::now(); }
  void wait(const FramePacing& pacing);

 private:
  GlfwWindow& window_;
  int swapInterval_ = -1;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace engine
