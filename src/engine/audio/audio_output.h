// Where the mix goes once per frame: a device (paced by its own clock) or a file (paced by
// the game's clock).
#pragma once

#include <cstddef>

namespace engine {

class Mixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Called once per frame, after everything that may start a sound this frame.
  virtual void pump(Mixer& mixer, double dt) = 0;
};

// Whole frames of mix per game step, the fractions carried over, so that N seconds of game
// time are exactly N seconds of sound whatever the step.
class GameTimeFrames {
 public:
  std::size_t take(double dt, int sampleRate);

 private:
  double owed_ = 0.0;
};

}  // namespace engine
