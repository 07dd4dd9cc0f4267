// The shield heard: going up, going down, and stopping a fireball (the Shield spell's impact).
// Put it before the BarrierManager on the barrier's object, so it sees a hit before the
// barrier acts on it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class AudioSource;
}

class BarrierSounds : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> Up;
  engine::Ref<engine::AudioSource> Down;
  engine::Ref<engine::AudioSource> Block;
  engine::LayerMask EnemyLayerMask;

  void onEnable() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<BarrierSounds>& f);

 private:
  void OnBarrierStatusChanged(bool up);
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
