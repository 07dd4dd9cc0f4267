// Particle operations that the character's animation clips call by name.
#pragma once

#include "engine/core/component.h"

namespace engine {
class ParticleSystem;
}

class PlayerAnimationEvents : public engine::Component {
 public:
  void PlayParticles(const engine::Ref<engine::ParticleSystem>& particles);
  // Detached first (keeping its world position), so the effect stays where it was cast.
  void PlayParticlesWithDisattachParent(const engine::Ref<engine::ParticleSystem>& particles);

  static void reflect(engine::Fields<PlayerAnimationEvents>& f);
};
