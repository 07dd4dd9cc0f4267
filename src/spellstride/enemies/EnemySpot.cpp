// Announces the player entering and leaving an encounter.
#include "spellstride/enemies/EnemySpot.h"

#include "engine/core/reflect_json.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/model/Spell.h"

// Turns trigger contacts into game-wide announcements that carry this spot, ignoring colliders
// whose object is on no layer of PlayerLayerMask. No count or state is kept, so each matching
// contact publishes by itself, on entering and on leaving alike.
void EnemySpot::onTriggerEnter(engine::Collider& other) {
  if (Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) GameAction::PlayerEnteredSpotRadius.publish(this);
}

void EnemySpot::onTriggerExit(engine::Collider& other) {
  if (Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) GameAction::PlayerExitedSpot.publish(this);
}

void EnemySpot::reflect(engine::Fields<EnemySpot>& f) {
  f.field("SpellInSequence", &EnemySpot::SpellInSequence).field("PlayerLayerMask", &EnemySpot::PlayerLayerMask);
}
