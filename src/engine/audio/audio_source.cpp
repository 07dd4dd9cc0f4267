// A source's voices live in the service's mixer; the source keeps only its latest.
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_service.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"

namespace engine {

// Forwards a scene object's sound requests to the world's AudioService, keeping only the id of the
// voice started last. play stores the id the service returns; stop and isPlaying act on that one
// voice, while fade hands over the source itself and so reaches its earlier voices too.
void AudioSource::play() {
  AudioService& audio = world().service<AudioService>();
  // A second looping voice would overwrite the id of the first, which stop could then no longer
  // reach.
  if (loop && audio.mixer().playing(voice_)) return;
  voice_ = audio.play(*this);
}

void AudioSource::stop() {
  world().service<AudioService>().mixer().stop(voice_);
  // Zero lets isPlaying answer false without asking the mixer.
  voice_ = 0;
}

void AudioSource::fade(float gain, float seconds) { world().service<AudioService>().fade(*this, gain, seconds); }

bool AudioSource::isPlaying() const { return voice_ != 0 && world().service<AudioService>().mixer().playing(voice_); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() {
  if (loop) stop();
}

void AudioSource::reflect(Fields<AudioSource>& f) {
  f.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("pitchVariation", &AudioSource::pitchVariation)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance);
  f.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
}

}  // namespace engine
