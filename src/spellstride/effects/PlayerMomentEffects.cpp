// Both moments come over the game's channels; nothing here answers back.
#include "spellstride/effects/PlayerMomentEffects.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/effects/Effects.h"

#include <utility>

// Both subscriptions end at disable and are made again here, so a disabled player object shows
// neither moment.
void PlayerMomentEffects::onEnable() {
  subscriptions_.subscribe<&PlayerMomentEffects::OnPlayerDied>(GameAction::PlayerDied, this);
  subscriptions_.subscribe<&PlayerMomentEffects::OnPlayerEnteredMeta>(GameAction::PlayerEnteredMeta, this);
}

void PlayerMomentEffects::onUpdate() {
  // Skipped when idle; the update that ends the flash also clears its mesh list, which stops these
  // calls.
  if (flash_.running()) flash_.update(world().clock().time);
}

void PlayerMomentEffects::flash(glm::vec4 colour) {
  // Both moments share one flash, so a second one replaces the colour and restarts the time
  // instead of blending.
  flash_.start(object(), colour, FlashSeconds, world().clock().time);
}

// Each moment plays once: the death is published again with every later hit (a troll's blows
// go on landing on the body), and the finish once for each of the runner's colliders.
void PlayerMomentEffects::OnPlayerDied(EnemyType) {
  if (std::exchange(diedSeen_, true) || !effectsOn(world())) return;
  flash(DeathFlash);
  if (auto* burst = DeathBurst.get()) burst->play();
  shakeMainCamera(world(), DeathShake);
}

void PlayerMomentEffects::OnPlayerEnteredMeta() {
  if (std::exchange(finishSeen_, true) || !effectsOn(world())) return;
  flash(FinishFlash);
  if (auto* burst = FinishBurst.get()) burst->play();
}

void PlayerMomentEffects::reflect(engine::Fields<PlayerMomentEffects>& f) {
  f.field("DeathBurst", &PlayerMomentEffects::DeathBurst)
      .field("FinishBurst", &PlayerMomentEffects::FinishBurst)
      .field("DeathFlash", &PlayerMomentEffects::DeathFlash)
      .field("FinishFlash", &PlayerMomentEffects::FinishFlash)
      .field("FlashSeconds", &PlayerMomentEffects::FlashSeconds)
      .field("DeathShake", &PlayerMomentEffects::DeathShake);
}
