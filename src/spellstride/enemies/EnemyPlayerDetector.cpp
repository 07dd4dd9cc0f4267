// Starts the enemy's attack on the player's entry and exit.
#include "spellstride/enemies/EnemyPlayerDetector.h"

#include "engine/core/reflect_json.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/enemies/Enemy.h"

// Turns the volume's enter and exit events into SetAttack calls on the Enemy found on this object
// or above it. Colliders outside PlayerLayerMask are ignored, and the player flag is updated even
// when no Enemy was found.
void EnemyPlayerDetector::onAwake() {
  if (auto* enemy = object().getComponentInParent<::Enemy>()) Enemy = enemy->ref<::Enemy>();
}

void EnemyPlayerDetector::onTriggerEnter(engine::Collider& other) {
  if (!Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) return;
  isPlayerOnTrigger = true;
  // SetAttack keeps no latch, so this start is independent of the one that Enemy::AttackCheck
  // makes by distance.
  if (auto* enemy = Enemy.get()) enemy->SetAttack(true);
}

void EnemyPlayerDetector::onTriggerExit(engine::Collider& other) {
  if (!Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) return;
  isPlayerOnTrigger = false;
  if (auto* enemy = Enemy.get()) enemy->SetAttack(false);
}

void EnemyPlayerDetector::reflect(engine::Fields<EnemyPlayerDetector>& f) {
  f.field("PlayerLayerMask", &EnemyPlayerDetector::PlayerLayerMask);
}
