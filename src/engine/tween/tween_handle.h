// A weak handle to a tween: set it up after creation, stop it, pause, play or restart it.
// Every call on a handle whose tween is gone does nothing.
//
//   tweens.localMove(hand, startPos, moveToStartSpeed).setSpeedBased().setEase(Ease::OutQuad);
#pragma once

#include "engine/tween/tween.h"

#include <functional>
#include <memory>

namespace engine {

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);
  // count < 0 loops forever; completion actions then never run.
  TweenHandle& setLoops(int count, LoopType type = LoopType::Restart);
  // The duration given at creation becomes a speed in units per second.
  TweenHandle& setSpeedBased(bool speedBased = true);
  // On, the tween runs on the host's time, so a screen effect goes on while game time stands still.
  TweenHandle& setUnscaled(bool unscaled = true);
  // Off keeps a completed tween so restart() can replay it.
  TweenHandle& setAutoKill(bool autoKill);
  // The tween ends silently, without its completion actions, once the owner is destroyed.
  TweenHandle& setOwner(Object& owner);
  TweenHandle& setOwner(Component& owner);
  // Runs once, when the tween reaches its end; a stopped tween never completes.
  TweenHandle& onComplete(std::function<void()> action);

  // Leaves the value where it is; the tween will not complete.
  void stop();
  void pause();
  void play();
  void restart();

  // The tween exists and has been neither stopped nor forgotten after completing.
  bool active() const;
  bool playing() const;
  // The run duration once the tween has started (speed-based ones compute it then).
  float duration() const;

 private:
  Tween* live() const;
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
