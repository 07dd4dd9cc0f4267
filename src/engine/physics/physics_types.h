// Names of the physics components in scene and prefab files.
#pragma once

namespace engine {

void registerPhysicsTypes();

}  // namespace engine
