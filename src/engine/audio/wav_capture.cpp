// The capture keeps the whole mix in memory (a minute is 5 MB) and writes it at the end.
#include "engine/audio/wav_capture.h"

#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"

#include <fstream>

namespace engine {

void WavCapture::pump(Mixer& mixer, double dt) {
  const std::size_t frames = frames_.take(dt, Mixer::kSampleRate);
  const std::size_t at = samples_.size();
  samples_.resize(at + 2 * frames);
  mixer.mix(std::span(samples_).subspan(at));
}

bool WavCapture::finish(std::string& error) const {
  const std::vector<std::uint8_t> bytes = encodeWav(Mixer::kSampleRate, 2, samples_);
  std::ofstream out(file_, std::ios::binary);
  if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot write " + file_.string();
    return false;
  }
  return true;
}

}  // namespace engine
