// Names the UI types for scene files.
#pragma once

namespace engine {

void registerUITypes();

}  // namespace engine
