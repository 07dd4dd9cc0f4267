// The character's clip events that play particle effects.
#include "spellstride/player/PlayerAnimationEvents.h"

#include "engine/core/reflect_json.h"
#include "engine/particles/particle_system.h"

// Starts the effect a clip hands over, and does nothing when the reference is empty. A second
// operation also frees the effect from its parent before playing it.
void PlayerAnimationEvents::PlayParticles(const engine::Ref<engine::ParticleSystem>& particles) {
  if (auto* p = particles.get()) p->play();
}

void PlayerAnimationEvents::PlayParticlesWithDisattachParent(const engine::Ref<engine::ParticleSystem>& particles) {
  auto* p = particles.get();
  if (!p) return;
  p->detachToRoot();
  p->play();
}

// Clips find these operations by the strings, so changing one breaks the clips that call it.
void PlayerAnimationEvents::reflect(engine::Fields<PlayerAnimationEvents>& f) {
  f.op("PlayParticles", &PlayerAnimationEvents::PlayParticles)
      .op("PlayParticlesWithDisattachParent", &PlayerAnimationEvents::PlayParticlesWithDisattachParent);
}
