// The elapsed-time clock of the hosts that show frames as they come.
#include "engine/core/frame_clock.h"

#include <algorithm>
#include <utility>

namespace engine {

ElapsedClock::ElapsedClock(float longest, std::optional<float> first) : longest_(longest), first_(first) {}

float ElapsedClock::next() {
  const Clock::time_point now = Clock::now();
  const float passed = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  if (const std::optional<float> first = std::exchange(first_, std::nullopt)) return *first;
  return std::clamp(passed, 0.0f, longest_);
}

void ElapsedClock::resume() { last_ = Clock::now(); }

}  // namespace engine
