// The dragon's flame detector: while armed, the first touch of the player is one hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

namespace engine {
class ParticleSystem;
}

class DragonDetectFlameThrowingParticles : public engine::Component {
 public:
  engine::LayerMask PlayerLayerMask;
  engine::Ref<engine::ParticleSystem> ParticlesFlames;
  bool IsActivated = false;

  void EnableTrigger();
  void DisableTriggerAndParticles();

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<DragonDetectFlameThrowingParticles>& f);
};
