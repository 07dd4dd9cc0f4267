// Handle calls forward to the tween while it is alive.
#include "engine/tween/tween_handle.h"

namespace engine {

// The lock ends on return, so the raw pointer is good only while something else, such as the
// service's list, still owns the tween; callers use it at once and never store it. A finished
// tween gives null even before the service has dropped it.
Tween* TweenHandle::live() const {
  auto locked = tween_.lock();
  return locked && !locked->finished() ? locked.get() : nullptr;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto* t = live()) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto* t = live()) t->delay = seconds;
  return *this;
}

TweenHandle& TweenHandle::setLoops(int count, LoopType type) {
  if (auto* t = live()) {
    t->loops = count;
    t->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::setSpeedBased(bool speedBased) {
  if (auto* t = live()) t->speedBased = speedBased;
  return *this;
}

TweenHandle& TweenHandle::setUnscaled(bool unscaled) {
  if (auto* t = live()) t->unscaled = unscaled;
  return *this;
}

// Switching it off must come before the end: a completed tween with autoKill on is already
// finished, so live() gives null and nothing changes.
TweenHandle& TweenHandle::setAutoKill(bool autoKill) {
  if (auto* t = live()) t->autoKill = autoKill;
  return *this;
}

TweenHandle& TweenHandle::setOwner(Object& owner) {
  if (auto* t = live()) t->setOwner(owner);
  return *this;
}

TweenHandle& TweenHandle::setOwner(Component& owner) {
  if (auto* t = live()) t->setOwner(owner);
  return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> action) {
  if (auto* t = live()) t->completions.push_back(std::move(action));
  return *this;
}

void TweenHandle::stop() {
  if (auto* t = live()) t->stop();
}

void TweenHandle::pause() {
  if (auto* t = live()) t->pause();
}

void TweenHandle::play() {
  if (auto* t = live()) t->play();
}

void TweenHandle::restart() {
  if (auto* t = live()) t->restart();
}

bool TweenHandle::active() const { return live() != nullptr; }

// A completed tween kept for restart() is active but not playing.
bool TweenHandle::playing() const {
  const auto* t = live();
  return t && !t->paused() && !t->complete();
}

// Locks directly rather than through live(), so a finished tween still reports its duration while
// something owns it.
float TweenHandle::duration() const {
  auto locked = tween_.lock();
  return locked ? locked->duration() : 0.0f;
}

}  // namespace engine
