// Names the particle types for scene files.
#pragma once

namespace engine {

void registerParticleTypes();

}  // namespace engine
