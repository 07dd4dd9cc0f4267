// Loading a clip's WAV file; several channels are mixed down, since sources are points.
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_file.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/storage/file_store.h"

namespace engine {

void AudioClip::onLoaded(const AssetStore& store) {
  WavData wav;
  if (const std::optional<std::string> bytes = store.readContentFile(file_, wav.error))
    wav = decodeWav(bytesOf(*bytes));
  if (!wav.ok()) {
    log::contentError("AUDIO: clip " + path() + ": file '" + file_ + "': " + wav.error);
    return;
  }
  sampleRate_ = wav.sampleRate;
  const auto channels = static_cast<std::size_t>(wav.channels);
  samples_.assign(wav.frames(), 0.0f);
  for (std::size_t frame = 0; frame < samples_.size(); ++frame)
    for (std::size_t c = 0; c < channels; ++c)
      samples_[frame] += wav.samples[frame * channels + c] / (32768.0f * wav.channels);
}

void AudioClip::reflect(Fields<AudioClip>& f) { f.field("file", &AudioClip::file_); }

}  // namespace engine
