// Scene files name the particle effect "ParticleSystem".
#include "platform/particles/register_particle_types.h"

#include "platform/particles/particle_system.h"
#include "platform/type_registry.h"

namespace engine {

void registerParticleTypes() { types().component<ParticleSystem>("ParticleSystem"); }

}  // namespace engine
