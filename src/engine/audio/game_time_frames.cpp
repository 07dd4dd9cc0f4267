// The carry of fractional frames between steps.
#include "engine/audio/audio_output.h"

#include <cmath>

namespace engine {

std::size_t GameTimeFrames::take(double dt, int sampleRate) {
  if (!(dt > 0.0)) return 0;
  owed_ += dt * sampleRate;
  const double whole = std::floor(owed_ + 1e-9);
  owed_ -= whole;
  return static_cast<std::size_t>(whole);
}

}  // namespace engine
