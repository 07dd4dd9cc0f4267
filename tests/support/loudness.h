// How loud a captured mix is over a span of time, for tests that listen to the game's sound.
#pragma once

#include "engine/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace test_support {

// Loudness (RMS of both channels, dB below full scale) of the mix from `from` for `seconds`;
// -200 for silence.
inline double loudness(const engine::WavData& wav, double from, double seconds) {
  const auto begin = static_cast<std::size_t>(std::max(0.0, from) * wav.sampleRate) * 2;
  const auto end = std::min(wav.samples.size(), begin + static_cast<std::size_t>(seconds * wav.sampleRate) * 2);
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double(wav.samples[i]) * wav.samples[i];
  const double rms = end > begin ? std::sqrt(sum / double(end - begin)) / 32768.0 : 0.0;
  return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

}  // namespace test_support
