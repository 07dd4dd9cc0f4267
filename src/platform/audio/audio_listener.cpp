// A listener only tells the service where it is.
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_service.h"
#include "platform/world.h"

namespace engine {

void AudioListener::onEnable() { world().service<AudioService>().setListener(*this); }

void AudioListener::onDisable() { world().service<AudioService>().clearListener(*this); }

}  // namespace engine
