// A bolt's look in flight and at its hit: the trail plays while it flies, and at the first
// contact with a target layer a burst and the trail are left behind in the world (each removes
// itself once its particles are gone). Put it before the ProjectileManager, which removes the
// bolt at that contact.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

namespace engine {
class ParticleSystem;
}

class BoltEffects : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> Trail;
  engine::Ref<engine::ParticleSystem> Burst;
  engine::LayerMask TargetLayers;

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<BoltEffects>& f);

 private:
  bool hit_ = false;
};
