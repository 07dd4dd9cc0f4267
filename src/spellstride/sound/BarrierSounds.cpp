// Only a living fireball meeting a raised barrier is a block; everything else passes unheard.
#include "spellstride/sound/BarrierSounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/physics/collider.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/enemies/Enemy.h"

// Turns barrier events and trigger contacts into sounds. A status change arrives through a
// subscription that is bound to the component's enabled time, while a block is worked out on
// contact from the barrier and the enemy as they stand at that moment. A source that is not set
// leaves its moment silent.
void BarrierSounds::onEnable() {
  subscriptions_.subscribe<&BarrierSounds::OnBarrierStatusChanged>(GameAction::PlayerBarrierStatusChanged, this);
}

void BarrierSounds::OnBarrierStatusChanged(bool up) {
  if (auto* source = (up ? Up : Down).get()) source->play();
}

void BarrierSounds::onTriggerEnter(engine::Collider& other) {
  engine::Object& touched = other.object();
  if (!Extensions::IsGameObjectIn(EnemyLayerMask, touched)) return;
  // Looked up on this same object, so without a BarrierManager beside this component no block is
  // heard.
  const auto* barrier = getComponent<BarrierManager>();
  // The collider may sit on a child of the enemy, hence the search up through the parents.
  const auto* enemy = touched.getComponentInParent<Enemy>();
  if (!barrier || !barrier->IsBarrierActivated || !enemy) return;
  if (enemy->GetEnemyType() != EnemyType::FIREBALL || enemy->GetStatus() != EnemyStatus::ALIVE) return;
  if (auto* source = Block.get()) source->play();
}

void BarrierSounds::reflect(engine::Fields<BarrierSounds>& f) {
  f.field("Up", &BarrierSounds::Up)
      .field("Down", &BarrierSounds::Down)
      .field("Block", &BarrierSounds::Block)
      .field("EnemyLayerMask", &BarrierSounds::EnemyLayerMask);
}
