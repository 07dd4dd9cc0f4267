// Loading a clip's WAV file; several channels are mixed down, since sources are points.
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_file.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/storage/file_store.h"

namespace engine {

// Checks a WAV file when the asset loads but keeps it encoded until samples() is first called,
// which decodes it, mixes it to mono and drops the bytes. Rate and frame count are known from
// loading on.
void AudioClip::onLoaded(const AssetStore& store) {
  WavData wav;
  std::optional<std::string> bytes = store.readContentFile(file_, wav.error);
  if (bytes) wav = inspectWav(bytesOf(*bytes));
  if (!wav.ok()) {
    log::contentError("AUDIO: clip " + path() + ": file '" + file_ + "': " + wav.error);
    return;
  }
  sampleRate_ = wav.sampleRate;
  frames_ = wav.frames();
  encoded_ = std::move(*bytes);
}

const std::vector<float>& AudioClip::samples() const {
  if (encoded_.empty()) return samples_;
  const WavData wav = decodeWav(bytesOf(encoded_));
  // Empty bytes mark the clip as decoded, so later calls return samples_ directly.
  encoded_ = std::string();
  const auto channels = static_cast<std::size_t>(wav.channels);
  samples_.assign(wav.frames(), 0.0f);
  // Averages the channels: stereo values 16384 and 0 each divide by 65536 and add up to 0.25.
  for (std::size_t frame = 0; frame < samples_.size(); ++frame)
    for (std::size_t c = 0; c < channels; ++c)
      samples_[frame] += wav.samples[frame * channels + c] / (32768.0f * wav.channels);
  return samples_;
}

void AudioClip::reflect(Fields<AudioClip>& f) { f.field("file", &AudioClip::file_); }

}  // namespace engine
