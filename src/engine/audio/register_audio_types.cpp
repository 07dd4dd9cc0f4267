// Scene files name "AudioSource" and "AudioListener"; asset files "AudioClip".
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"

namespace engine {

void registerAudioTypes() {
  types().asset<AudioClip>("AudioClip");
  types().component<AudioSource>("AudioSource");
  types().component<AudioListener>("AudioListener");
}

}  // namespace engine
