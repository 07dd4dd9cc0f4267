// The scaled game clock the frame loop advances; game code reads time only from here.
#pragma once

#include <cstdint>

namespace engine {

// Frame times summed in floating point fall a hair short of round durations (3 x 0.1 s);
// whatever waits for a duration allows this much so it ends on the frame that reaches it.
inline constexpr double kTimeTolerance = 1e-6;

struct Clock {
  float deltaTime = 0.0f;          // scaled seconds of the current frame
  float unscaledDeltaTime = 0.0f;  // the host's step for the current frame, before scaling
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;  // seconds of game time per physics step
  double time = 0.0;             // scaled seconds since start, kept in double so long runs stay exact
  double unscaledTime = 0.0;
  std::int64_t frameCount = 0;

  float timeSinceStart() const { return static_cast<float>(time); }
};

}  // namespace engine
