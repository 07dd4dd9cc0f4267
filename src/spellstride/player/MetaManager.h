// The finish-line trigger: a player collider entering it announces that the level is won.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

namespace engine {
class ParticleSystem;
}

class MetaManager : public engine::Component {
 public:
  engine::LayerMask PlayerLayerMask;
  engine::Ref<engine::ParticleSystem> ParticlesToPlay;  // optional

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<MetaManager>& f);
};
