// Watching the status each frame rather than hooking the kill keeps the game's code untouched.
#include "spellstride/effects/KillFlash.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "spellstride/effects/Effects.h"
#include "spellstride/enemies/Enemy.h"

void KillFlash::onStart() {
  auto* enemy = getComponent<Enemy>();
  // The switch is read here once: an enemy started with effects off stays without a flash even if
  // they are turned on later.
  if (!enemy || !effectsOn(world())) {
    setEnabled(false);
    return;
  }
  enemy_ = enemy->ref<Enemy>();
}

void KillFlash::onUpdate() {
  const double now = world().clock().time;
  // After the death only the flash is stepped, and the component disables itself when it ends, so
  // one enemy flashes once.
  if (seen_) {
    if (!flash_.update(now)) setEnabled(false);
    return;
  }
  const auto* enemy = enemy_.get();
  if (!enemy || enemy->GetStatus() != EnemyStatus::DEAD) return;
  seen_ = true;
  // Puts the first tint on within this same frame.
  flash_.start(object(), FlashColor, FlashSeconds, now);
  shakeMainCamera(world(), ShakeStrength);
}

void KillFlash::reflect(engine::Fields<KillFlash>& f) {
  f.field("FlashColor", &KillFlash::FlashColor)
      .field("FlashSeconds", &KillFlash::FlashSeconds)
      .field("ShakeStrength", &KillFlash::ShakeStrength);
}
