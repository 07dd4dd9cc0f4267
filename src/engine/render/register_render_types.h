// Names the render types for scene and asset files.
#pragma once

namespace engine {

void registerRenderTypes();

}  // namespace engine
