// The capture holds one step of the mix at a time; the file takes the rest.
#include "engine/audio/wav_capture.h"

#include "engine/audio/mixer.h"
#include "engine/storage/platform_error.h"

namespace engine {

WavCapture::WavCapture(const std::filesystem::path& file, std::uint64_t maxDataBytes)
    : writer_(file, Mixer::kSampleRate, 2, maxDataBytes) {}

std::unique_ptr<WavCapture> WavCapture::open(const std::filesystem::path& file, std::string& error,
                                             std::uint64_t maxDataBytes) {
  try {
    return std::unique_ptr<WavCapture>(new WavCapture(file, maxDataBytes));
  } catch (const PlatformError& e) {
    error = e.what();
    return nullptr;
  }
}

void WavCapture::pump(Mixer& mixer, double dt) {
  const std::size_t frames = frames_.take(dt, Mixer::kSampleRate);
  if (writer_.state() != WavWriter::State::Writing) {
    mixer.advance(frames);
    return;
  }
  mix_.resize(2 * frames);
  mixer.mix(mix_);
  writer_.write(mix_);
}

}  // namespace engine
