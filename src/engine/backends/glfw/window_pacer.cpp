// The swap interval set when it changes, then the sleep to the frame's end.
#include "engine/backends/glfw/window_pacer.h"

#include <algorithm>
#include <thread>

namespace engine {

namespace {

constexpr double kFallbackHz = 60.0;

}  // namespace

void WindowPacer::wait(const FramePacing& pacing) {
  const int swapInterval = std::max(0, pacing.vSyncCount);
  if (swapInterval != swapInterval_) window_.setSwapInterval(swapInterval_ = swapInterval);
  const double hz = window_.refreshRate() > 0.0 ? window_.refreshRate() : kFallbackHz;
  const auto interval = pacing.frameInterval(hz, hz);
  // Sleeping too when vsync is on: a display server that does not block on swaps (Xvfb)
  // would otherwise spin.
  if (interval) std::this_thread::sleep_until(start_ + std::chrono::duration<double>(*interval));
}

}  // namespace engine
