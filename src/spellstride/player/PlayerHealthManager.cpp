// Hits, the barrier's shield and the fireball's body: where the player's death is declared.
#include "spellstride/player/PlayerHealthManager.h"

#include "engine/core/reflect_json.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/model/EnemyBody.h"

// Death is reached by two routes, the PlayerGetHit channel and the trigger for a fireball's body,
// and both obey CanBeHitted, which the barrier channel sets to the opposite of its own state. Both
// end in die, which publishes the killer's type.
void PlayerHealthManager::OnGetHit(EnemyType enemyType) {
  if (!CanBeHitted) return;
  die(enemyType);
}

void PlayerHealthManager::OnBarrierStatusChanged(bool barrierActivatedStatus) { CanBeHitted = !barrierActivatedStatus; }

void PlayerHealthManager::die(EnemyType killer) {
  // Set before publishing, so a PlayerDied handler that asks for the status already reads DEAD.
  PlayerStatus = ::PlayerStatus::DEAD;
  GameAction::PlayerDied.publish(killer);
}

void PlayerHealthManager::onStart() {
  subscriptions_.subscribe<&PlayerHealthManager::OnGetHit>(GameAction::PlayerGetHit, this);
  subscriptions_.subscribe<&PlayerHealthManager::OnBarrierStatusChanged>(GameAction::PlayerBarrierStatusChanged, this);
}

// Other enemies hurt the player only through OnGetHit; a fireball's own body is caught here.
void PlayerHealthManager::onTriggerEnter(engine::Collider& other) {
  if (PlayerStatus != ::PlayerStatus::ALIVE) return;
  if (!Extensions::IsGameObjectIn(EnemyLayerMask, other.object())) return;
  EnemyBody* enemy = other.object().getComponentInParent<EnemyBody>();
  if (!enemy || enemy->GetEnemyType() != EnemyType::FIREBALL) return;
  // Both values are read before the fireball reacts, so the outcome rests on the state at contact,
  // whatever that call changes.
  const bool couldBeHit = CanBeHitted;
  const EnemyType type = enemy->GetEnemyType();
  enemy->ActionOnFireballHitPlayer();
  // Tested only after the reaction, so a fireball responds to the contact even when the barrier
  // refuses the hit.
  if (!couldBeHit) return;
  die(type);
}

void PlayerHealthManager::reflect(engine::Fields<PlayerHealthManager>& f) {
  f.field("EnemyLayerMask", &PlayerHealthManager::EnemyLayerMask);
}
