// Scene files name "AudioSource" and "AudioListener"; asset files "AudioClip".
#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/type_registry.h"

namespace engine {

void registerAudioTypes() {
  types().asset<AudioClip>("AudioClip");
  types().component<AudioSource>("AudioSource");
  types().component<AudioListener>("AudioListener");
}

}  // namespace engine
