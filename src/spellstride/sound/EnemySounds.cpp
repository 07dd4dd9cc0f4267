// The enemy's own flag says when its attack starts (fireballs and dementors have no clip event
// for it), so the sound watches the flag rather than adding a call to the enemy.
#include "spellstride/sound/EnemySounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflect_json.h"
#include "spellstride/enemies/Enemy.h"

void EnemySounds::onUpdate() {
  const auto* enemy = Enemy.get();
  if (attackHeard_ || !enemy || !enemy->IsAttackingAlready) return;
  attackHeard_ = true;
  if (auto* source = Attack.get()) source->play();
}

void EnemySounds::reflect(engine::Fields<EnemySounds>& f) {
  f.field("Enemy", &EnemySounds::Enemy).field("Attack", &EnemySounds::Attack);
}
