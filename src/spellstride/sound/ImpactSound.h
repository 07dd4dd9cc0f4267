// A spell's impact heard: plays its source when the projectile touches a collider on the
// target layers. Put it before the ProjectileManager, which removes the projectile on contact;
// the one-shot rings out after it is gone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

namespace engine {
class AudioSource;
}

class ImpactSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Sound;
  engine::LayerMask TargetLayers;

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<ImpactSound>& f);

 private:
  bool heard_ = false;  // a bolt lands once, even where two colliders of its target overlap
};
