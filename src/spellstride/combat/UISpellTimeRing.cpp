// A full ring when the enemy is chosen, empty at its hit; a new attack cycle (a blow the
// barrier stopped, the next one coming) starts the ring full again.
#include "spellstride/combat/UISpellTimeRing.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyAttackForecast.h"

#include <algorithm>

namespace {
// A reading this much above the last one is a new attack coming, not the same one drifting.
constexpr float kNewCycle = 0.1f;
}  // namespace

void UISpellTimeRing::onStart() {
  if (auto* caster = world().findFirst<SpellCaster>()) caster_ = caster->ref<SpellCaster>();
  subscriptions_.subscribe<&UISpellTimeRing::OnCountered>(GameAction::EnemyCounterSpellShouldDisappear, this);
  show(std::nullopt);
}

void UISpellTimeRing::OnCountered() { countered_ = true; }

std::optional<float> UISpellTimeRing::forecastFor(const Enemy* enemy) {
  if (enemy != chosen_) {
    chosen_ = enemy;
    countered_ = false;
    secondsLeft_.reset();
  }
  if (!enemy || countered_) return std::nullopt;
  return SecondsUntilHit(*enemy);
}

void UISpellTimeRing::onLateUpdate() {
  const auto* caster = caster_.get();
  const auto seconds = forecastFor(caster ? caster->ClosestEnemy.get() : nullptr);
  if (seconds && (!secondsLeft_ || *seconds > *secondsLeft_ + kNewCycle)) span_ = *seconds;
  show(seconds);
}

void UISpellTimeRing::show(std::optional<float> seconds) {
  secondsLeft_ = seconds;
  auto* ring = Ring.get();
  if (auto* track = Track.get()) track->setEnabled(seconds.has_value());
  if (!ring) return;
  ring->setEnabled(seconds.has_value());
  if (!seconds) return;
  ring->fillAmount = span_ > 0.0f ? std::clamp(*seconds / span_, 0.0f, 1.0f) : 0.0f;
  const float warning = WarningSeconds > 0.0f ? std::clamp(1.0f - *seconds / WarningSeconds, 0.0f, 1.0f) : 0.0f;
  const float alpha = ring->color.a;  // the icon's fades reach the ring through its canvas group
  ring->color = glm::mix(RingColor, WarningColor, warning);
  ring->color.a = alpha;
}

void UISpellTimeRing::reflect(engine::Fields<UISpellTimeRing>& f) {
  f.field("Ring", &UISpellTimeRing::Ring, engine::Required)
      .field("Track", &UISpellTimeRing::Track)
      .field("WarningSeconds", &UISpellTimeRing::WarningSeconds)
      .field("RingColor", &UISpellTimeRing::RingColor)
      .field("WarningColor", &UISpellTimeRing::WarningColor);
}
