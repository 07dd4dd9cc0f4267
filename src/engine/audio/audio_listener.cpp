// A listener only tells the service where it is.
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_service.h"
#include "engine/core/world.h"

namespace engine {

void AudioListener::onEnable() { world().service<AudioService>().setListener(*this); }

void AudioListener::onDisable() { world().service<AudioService>().clearListener(*this); }

}  // namespace engine
