// Building the configured tween on first use and replaying it.
#include "engine/tween/tween_animation.h"

#include "engine/core/alpha_target.h"
#include "engine/core/color_target.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"

namespace engine {

// Builds one tween from the component's fields on first use and replays it afterwards. Start,
// restart and play all pass through ensureTween, which calls create to choose the target and then
// applies the timing, owner and completion event. Restart and play also reach the animations in
// playWith, one level deep.
const std::array<std::string_view, 6>& enumNames(TweenAnimationType) {
  static constexpr std::array<std::string_view, 6> names = {"Move", "LocalMove", "Scale", "Fade", "Color", "Shake"};
  return names;
}

namespace {

// The order of the object's components decides which one is taken when several match; null when
// none does.
template <class Target>
Target* firstLive(Object& object) {
  for (const auto& c : object.components())
    if (auto* target = dynamic_cast<Target*>(c.get()); target && c->alive()) return target;
  return nullptr;
}

}  // namespace

TweenHandle TweenAnimation::create() {
  auto& tweens = world().service<TweenService>();
  switch (animationType) {
    case TweenAnimationType::Move: return tweens.move(transform(), endValue, duration);
    case TweenAnimationType::LocalMove: return tweens.localMove(transform(), endValue, duration);
    case TweenAnimationType::Scale: return tweens.scale(transform(), endValue, duration);
    case TweenAnimationType::Shake: return tweens.shake(transform(), endValue, duration, vibrato);
    case TweenAnimationType::Fade:
      if (auto* target = firstLive<AlphaTarget>(object())) return tweens.fade(*target, endAlpha, duration);
      log::error("TWEEN: TweenAnimation on '" + object().name + "' fades, but the object has no fadeable component");
      return {};
    case TweenAnimationType::Color:
      if (auto* target = firstLive<ColorTarget>(object())) return tweens.color(*target, endColor, duration);
      log::error("TWEEN: TweenAnimation on '" + object().name + "' tints, but the object has no colour component");
      return {};
  }
  // Reached only by a value outside the enumeration, since each case above returns.
  log::error("TWEEN: TweenAnimation on '" + object().name + "' has an unknown animation type " +
             std::to_string(static_cast<int>(animationType)));
  return {};
}

bool TweenAnimation::ensureTween(bool play) {
  if (created_) return tween_.active();
  // Set before building, so a failed build logs its error once and is not tried again on every
  // play or restart. Later calls return above without reading the fields or `play` again.
  created_ = true;
  tween_ = create();
  if (!tween_.active()) return false;
  // The callback holds a Ref rather than `this`, so a completion that comes after the component is
  // gone does nothing.
  Ref<TweenAnimation> self = ref<TweenAnimation>();
  tween_.setEase(ease).setDelay(delay).setLoops(loops, loopType).setAutoKill(false).setOwner(*this).onComplete([self] {
    if (self) self->onComplete.invoke();
  });
  // A new tween is unpaused, so it has to be held here. While paused it does not count its delay
  // or capture its start value.
  if (!play) tween_.pause();
  return true;
}

// With autoPlay off the tween is still built, but paused. If a play or restart came earlier, this
// changes nothing.
void TweenAnimation::onStart() { ensureTween(autoPlay); }

void TweenAnimation::doRestart() {
  // Calls restartOwn, not doRestart, on the others too, so two animations that list each other do
  // not recurse forever.
  restartOwn();
  for (const auto& other : playWith)
    if (auto* animation = other.get()) animation->restartOwn();
}

void TweenAnimation::doPlay() {
  playOwn();
  for (const auto& other : playWith)
    if (auto* animation = other.get()) animation->playOwn();
}

void TweenAnimation::restartOwn() {
  if (ensureTween(true)) tween_.restart();
}

void TweenAnimation::playOwn() {
  // Play only lifts the pause; the phase stays as it is, which is why a completed tween does not
  // move again without a restart.
  if (ensureTween(true)) tween_.play();
}

void TweenAnimation::onDestroy() { tween_.stop(); }

void TweenAnimation::reflect(Fields<TweenAnimation>& f) {
  // These strings are the keys used in scene files, so renaming one breaks the scenes that set it.
  f.field("animationType", &TweenAnimation::animationType)
      .field("endValue", &TweenAnimation::endValue)
      .field("endAlpha", &TweenAnimation::endAlpha)
      .field("endColor", &TweenAnimation::endColor)
      .field("vibrato", &TweenAnimation::vibrato)
      .field("duration", &TweenAnimation::duration)
      .field("delay", &TweenAnimation::delay)
      .field("ease", &TweenAnimation::ease)
      .field("loops", &TweenAnimation::loops)
      .field("loopType", &TweenAnimation::loopType)
      .field("autoPlay", &TweenAnimation::autoPlay)
      .field("onComplete", &TweenAnimation::onComplete)
      .field("playWith", &TweenAnimation::playWith);
  f.op("DORestart", &TweenAnimation::doRestart).op("DOPlay", &TweenAnimation::doPlay);
}

}  // namespace engine
