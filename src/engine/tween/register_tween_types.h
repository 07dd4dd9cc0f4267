// Names the tween types for scene files.
#pragma once

namespace engine {

void registerTweenTypes();

}  // namespace engine
