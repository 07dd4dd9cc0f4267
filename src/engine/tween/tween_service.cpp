// Creating tweens on their targets and running them each frame.
#include "engine/tween/tween_service.h"

#include "engine/core/alpha_target.h"
#include "engine/core/color_target.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

using Vec3Track = ValueTrack<glm::vec3>;

// A transform is reached through its object's handle so a destroyed target is never touched.
std::unique_ptr<TweenTrack> transformTrack(Transform& target, const glm::vec3& (Transform::*get)() const,
                                           void (Transform::*set)(glm::vec3), glm::vec3 end) {
  // Both lambdas hold the object's handle by value and look the transform up on each call. The
  // member pointers choose the property, so scale() and localMove() share this builder.
  auto owner = target.object().ref();
  return std::make_unique<Vec3Track>([owner, get] { return (owner->transform().*get)(); },
                                     [owner, set](glm::vec3 v) { (owner->transform().*set)(v); }, end);
}

// The offset follows the eased progress, so with a Linear ease the swings are evenly spaced.
class ShakeTrack final : public TweenTrack {
 public:
  ShakeTrack(Ref<Object> owner, glm::vec3 strength, int vibrato)
      : owner_(std::move(owner)), strength_(strength), vibrato_(static_cast<float>(vibrato)) {}

  void captureStart() override { rest_ = owner_->transform().localPosition(); }
  // The sine makes `vibrato` full swings while the second factor shrinks them to nothing. With
  // vibrato 10, amount 0.025 is a quarter swing: sin(pi/2) * 0.975 puts the position 0.975 *
  // strength from rest.
  void blend(float amount) override {
    const float swing = std::sin(amount * vibrato_ * 2.0f * std::numbers::pi_v<float>) * (1.0f - amount);
    owner_->transform().setLocalPosition(rest_ + strength_ * swing);
  }
  void writeStart() override { owner_->transform().setLocalPosition(rest_); }
  // A shake starts and ends at the same place, so both endpoints write the captured rest position.
  void writeEnd() override { owner_->transform().setLocalPosition(rest_); }
  // Start and end coincide, so the length of the strength stands in for the distance a speed-based
  // tween divides by its speed: (3, 4, 0) counts as 5 units.
  float distance() const override { return glm::length(strength_); }

 private:
  Ref<Object> owner_;
  glm::vec3 strength_;
  float vibrato_;
  glm::vec3 rest_{0.0f};
};

// Interface targets are reached through their component's handle, as transforms are.
template <class Target, class V>
std::unique_ptr<TweenTrack> componentTrack(Ref<Component> owner, V (Target::*get)() const, void (Target::*set)(V),
                                           V end) {
  // The handle knows only a Component, so each call casts across to the interface. The reference
  // form throws on a mismatch instead of giving null, and tweens() then logs it and stops the
  // tween.
  return std::make_unique<ValueTrack<V>>([owner, get] { return (dynamic_cast<Target&>(*owner).*get)(); },
                                         [owner, set](V v) { (dynamic_cast<Target&>(*owner).*set)(v); }, end);
}

}  // namespace

// The list holds the owning pointer and the caller gets a weak one, so dropping the handle does
// not end the tween.
TweenHandle TweenService::add(std::unique_ptr<TweenTrack> track, float duration) {
  tweens_.push_back(std::make_shared<Tween>(std::move(track), duration));
  return TweenHandle(tweens_.back());
}

// No owner is set here, so whatever `get` and `set` refer to must outlive the tween unless the
// caller adds setOwner() or stops it in time.
TweenHandle TweenService::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return add(std::make_unique<ValueTrack<float>>(std::move(get), std::move(set), end), duration);
}

TweenHandle TweenService::to(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 end,
                             float duration) {
  return add(std::make_unique<Vec3Track>(std::move(get), std::move(set), end), duration);
}

// The owner is what lets tweens() stop the tween before its lambdas reach for a destroyed object.
TweenHandle TweenService::scale(Transform& target, glm::vec3 end, float duration) {
  return add(transformTrack(target, &Transform::localScale, &Transform::setLocalScale, end), duration).setOwner(target.object());
}

TweenHandle TweenService::localMove(Transform& target, glm::vec3 end, float duration) {
  return add(transformTrack(target, &Transform::localPosition, &Transform::setLocalPosition, end), duration).setOwner(target.object());
}

// Start and end are both world positions, so the path stays put in the world even if the object's
// parent moves meanwhile.
TweenHandle TweenService::move(Transform& target, glm::vec3 end, float duration) {
  auto owner = target.object().ref();
  auto track = std::make_unique<Vec3Track>([owner] { return owner->transform().position(); },
                                           [owner](glm::vec3 v) { owner->transform().setPosition(v); }, end);
  return add(std::move(track), duration).setOwner(target.object());
}

TweenHandle TweenService::fade(AlphaTarget& target, float end, float duration) {
  // The interface itself offers no handle or owner, so the target must also be a Component.
  // Otherwise the caller gets an empty handle, on which chained setup calls do nothing.
  auto* component = dynamic_cast<Component*>(&target);
  if (!component) {
    log::error("TWEEN: fade needs an alpha target that is a component; nothing is faded");
    return {};
  }
  return add(componentTrack(component->ref(), &AlphaTarget::alpha, &AlphaTarget::setAlpha, end), duration)
      .setOwner(*component);
}

// Owned by the component rather than its object, as in fade(), because the track's lambdas
// dereference the component's handle.
TweenHandle TweenService::color(ColorTarget& target, glm::vec4 end, float duration) {
  auto* component = dynamic_cast<Component*>(&target);
  if (!component) {
    log::error("TWEEN: color needs a colour target that is a component; nothing is tinted");
    return {};
  }
  return add(componentTrack(component->ref(), &ColorTarget::currentColor, &ColorTarget::setCurrentColor, end), duration)
      .setOwner(*component);
}

TweenHandle TweenService::shake(Transform& target, glm::vec3 strength, float duration, int vibrato) {
  return add(std::make_unique<ShakeTrack>(target.object().ref(), strength, vibrato), duration)
      .setOwner(target.object());
}

void TweenService::runCompletions(Tween& tween) {
  // Iterates over a copy, since an action may call onComplete() on a kept tween and grow the
  // original list. The try sits inside the loop so that one failing action does not keep the later
  // ones from running.
  const auto actions = tween.completions;
  for (const auto& action : actions) {
    try {
      action();
    } catch (const std::exception& e) {
      log::error("TWEEN: completion action of a tween on '" + tween.ownerName() + "' failed: " + e.what());
    }
  }
}

void TweenService::tweens(World& world) {
  const float dt = world.clock().deltaTime;
  const float hostDt = world.clock().unscaledDeltaTime;
  // Tweens added by completion actions wait for the next frame.
  const std::size_t n = tweens_.size();
  // Goes by index because a completion action may add a tween and reallocate the vector. Nothing
  // is erased until the loop is over, so the first n indices stay valid.
  for (std::size_t i = 0; i < n; ++i) {
    // A copy of the pointer, not a reference into the vector, which a reallocation would leave
    // dangling.
    const std::shared_ptr<Tween> tween = tweens_[i];
    // Also skips tweens that an earlier tween's setter or completion action stopped during this
    // same pass.
    if (tween->finished()) continue;
    // Must come before advance(), which may read or write the target through the owner's handle.
    if (tween->ownerGone()) {
      tween->stop();
      continue;
    }
    bool completed = false;
    try {
      completed = tween->advance(tween->unscaled ? hostDt : dt);
    } catch (const std::exception& e) {
      // A getter or setter that throws costs only its own tween; `completed` stays false, so no
      // completion actions run.
      log::error("TWEEN: tween on '" + tween->ownerName() + "' stopped: " + e.what());
      tween->stop();
    }
    if (completed) runCompletions(*tween);
  }
  // Completed tweens with autoKill off are not finished and stay in the list, which is what keeps
  // their handles able to restart them.
  std::erase_if(tweens_, [](const auto& t) { return t->finished(); });
}

// Paused tweens and those still in their delay count as running; completed ones kept for restart()
// do not. The owner is checked here too because an orphan stays unstopped until the next tweens()
// pass.
std::size_t TweenService::runningCount() const {
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
    return !t->finished() && !t->complete() && !t->ownerGone();
  }));
}

}  // namespace engine
