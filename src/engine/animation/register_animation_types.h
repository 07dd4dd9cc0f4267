// Names the animation types for scene and asset files.
#pragma once

namespace engine {

void registerAnimationTypes();

}  // namespace engine
