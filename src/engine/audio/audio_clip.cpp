// Loading a clip's WAV file; several channels are mixed down, since sources are points.
#include "engine/audio/audio_clip.h"

#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

namespace engine {

void AudioClip::onLoaded() {
  World* world = World::current();
  const std::filesystem::path root = world ? world->assets().root() : World::defaultAssetsRoot();
  const WavData wav = readWav(root / file_);
  if (!wav.ok()) {
    log::contentError("AUDIO: clip " + path() + ": file '" + file_ + "': " + wav.error);
    return;
  }
  sampleRate_ = wav.sampleRate;
  samples_.assign(wav.frames(), 0.0f);
  for (std::size_t i = 0; i < wav.samples.size(); ++i)
    samples_[i / static_cast<std::size_t>(wav.channels)] += wav.samples[i] / (32768.0f * wav.channels);
}

void AudioClip::reflect(Fields<AudioClip>& f) { f.field("file", &AudioClip::file_); }

}  // namespace engine
