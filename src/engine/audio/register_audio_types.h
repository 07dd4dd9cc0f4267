// Names the audio types for scene and asset files.
#pragma once

namespace engine {

void registerAudioTypes();

}  // namespace engine
