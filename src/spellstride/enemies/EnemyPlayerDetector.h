// A trigger volume that starts its enemy's attack when the player runs into it, and again
// when the player leaves.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

class Enemy;

class EnemyPlayerDetector : public engine::Component {
 public:
  engine::LayerMask PlayerLayerMask;
  engine::Ref<::Enemy> Enemy;

  bool IsPlayerOnTrigger() const { return isPlayerOnTrigger; }

  void onAwake() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Fields<EnemyPlayerDetector>& f);

 private:
  bool isPlayerOnTrigger = false;
};
