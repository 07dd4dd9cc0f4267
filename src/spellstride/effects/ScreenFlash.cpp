// Faded by hand in the frame step rather than by a tween, so the flash adds nothing to the
// tween service the game's own animations run in.
#include "spellstride/effects/ScreenFlash.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/ReducedMotion.h"
#include "spellstride/effects/Effects.h"

#include <algorithm>
#include <utility>

void ScreenFlash::onAwake() {
  // Makes the veil invisible whatever alpha the scene gave it, until a flash runs.
  if (auto* veil = Veil.get()) veil->color.a = 0.0f;
}

void ScreenFlash::onEnable() {
  subscriptions_.subscribe<&ScreenFlash::OnPlayerDied>(GameAction::PlayerDied, this);
  subscriptions_.subscribe<&ScreenFlash::OnPlayerEnteredMeta>(GameAction::PlayerEnteredMeta, this);
}

// Each moment flashes once: the death is published again with every later hit (a dementor's
// drain, each frame), and the finish once for each of the runner's colliders.
void ScreenFlash::OnPlayerDied(EnemyType) {
  if (std::exchange(diedSeen_, true)) return;
  flash(DeathColor);
}

void ScreenFlash::OnPlayerEnteredMeta() {
  if (std::exchange(finishSeen_, true)) return;
  flash(FinishColor);
}

void ScreenFlash::flash(glm::vec4 colour) {
  if (!effectsOn(world()) || world().state<ReducedMotion>().on) return;
  colour_ = colour;
  started_ = world().clock().time;
  running_ = true;
  onUpdate();
}

void ScreenFlash::onUpdate() {
  if (!running_) return;
  auto* veil = Veil.get();
  const auto t = static_cast<float>((world().clock().time - started_) / std::max(0.01f, Seconds));
  // A missing veil ends the flash too, so later frames return at the first check.
  running_ = t < 1.0f && veil;
  if (!veil) return;
  // A death flash starts at alpha 0.45 and is at 0.225 after half of Seconds; the last step writes
  // exactly 0, leaving no faint veil behind.
  veil->color = glm::vec4(glm::vec3(colour_), running_ ? colour_.a * (1.0f - t) : 0.0f);
}

void ScreenFlash::reflect(engine::Fields<ScreenFlash>& f) {
  f.field("Veil", &ScreenFlash::Veil)
      .field("DeathColor", &ScreenFlash::DeathColor)
      .field("FinishColor", &ScreenFlash::FinishColor)
      .field("Seconds", &ScreenFlash::Seconds);
}
