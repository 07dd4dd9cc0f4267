// Scene files name the particle effect "ParticleSystem".
#include "engine/particles/register_particle_types.h"

#include "engine/core/type_registry.h"
#include "engine/particles/particle_system.h"

namespace engine {

void registerParticleTypes() { types().component<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
