// The finish line's trigger handler.
#include "spellstride/player/MetaManager.h"

#include "engine/core/reflect_json.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"

// Filters entering colliders by layer, publishes PlayerEnteredMeta and then starts the particles,
// if set. No state is kept, so each accepted entry publishes again; PlayerController answers by
// stopping the run and publishing LevelWon.
void MetaManager::onTriggerEnter(engine::Collider& other) {
  if (!Extensions::IsGameObjectIn(PlayerLayerMask, other.object())) return;
  GameAction::PlayerEnteredMeta.publish();
  if (auto* particles = ParticlesToPlay.get()) particles->play();
}

void MetaManager::reflect(engine::Fields<MetaManager>& f) {
  f.field("PlayerLayerMask", &MetaManager::PlayerLayerMask).field("ParticlesToPlay", &MetaManager::ParticlesToPlay);
}
