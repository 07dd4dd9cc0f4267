// Where each frame's time step comes from: a fixed step, so runs repeat (headless, pictures),
// or the time that really passed (a window, a page).
#pragma once

#include <chrono>
#include <optional>

namespace engine {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // The time step, in seconds, of the frame about to run.
  virtual float next() = 0;
  // Back from a pause: the time away is not game time.
  virtual void resume() {}
};

class FixedClock final : public FrameClock {
 public:
  explicit FixedClock(float step) : step_(step) {}
  float next() override { return step_; }

 private:
  float step_;
};

// The time since the last frame, at most `longest`: a stall (a dragged window, a breakpoint, a
// tab in the background) must not throw the runner through a wall. The first frame takes
// `first`, as it is, when given; else the time since the clock was made.
class ElapsedClock final : public FrameClock {
 public:
  explicit ElapsedClock(float longest, std::optional<float> first = std::nullopt);
  float next() override;
  void resume() override;

 private:
  using Clock = std::chrono::steady_clock;
  float longest_;
  std::optional<float> first_;
  Clock::time_point last_ = Clock::now();
};

}  // namespace engine
