// The single place where hits on the player are accepted or refused and where its death is
// declared. The barrier switches hits off; a fireball's body is caught by the trigger.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/player/PlayerStatus.h"

enum class EnemyType;

class PlayerHealthManager : public engine::Component {
 public:
  engine::LayerMask EnemyLayerMask;
  ::PlayerStatus PlayerStatus = ::PlayerStatus::ALIVE;
  bool CanBeHitted = true;

  // Every accepted hit publishes PlayerDied again, even when the player is already dead.
  void OnGetHit(EnemyType enemyType);
  ::PlayerStatus GetPlayerStatus() const { return PlayerStatus; }
  void OnBarrierStatusChanged(bool barrierActivatedStatus);

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<PlayerHealthManager>& f);

 private:
  void die(EnemyType killer);
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
