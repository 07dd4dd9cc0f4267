// Tween timing: the delay first, then loops of the run duration, ending exactly on a value.
#include "engine/tween/tween.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

#include <cmath>

namespace engine {

// Moves a tween through waiting, running and complete as advance receives time steps. The start
// value and run duration are settled once, when the delay first ends, and restart reuses both.
// Each running update either blends the track at the eased progress or finishes on an exact end
// value. Stopping is final, while pausing also holds the delay.
const std::array<std::string_view, 2>& enumNames(LoopType) {
  static constexpr std::array<std::string_view, 2> names = {"Restart", "Yoyo"};
  return names;
}

Tween::Tween(std::unique_ptr<TweenTrack> track, float duration)
    : track_(std::move(track)), durationOrSpeed_(duration) {}

void Tween::setOwner(Object& owner) {
  hasOwner_ = true;
  ownerObject_ = owner.ref();
  ownerComponent_.reset();
}

void Tween::setOwner(Component& owner) {
  hasOwner_ = true;
  ownerComponent_ = owner.ref();
  ownerObject_.reset();
}

// hasOwner_ keeps a tween that was never given an owner from counting as orphaned.
bool Tween::ownerGone() const { return hasOwner_ && !ownerObject_ && !ownerComponent_; }

std::string Tween::ownerName() const {
  if (auto* o = ownerObject_.get()) return o->name;
  if (auto* c = ownerComponent_.get()) return c->object().name;
  return "(no owner)";
}

void Tween::begin() {
  phase_ = Phase::Running;
  elapsed_ = 0.0;
  if (captured_) return;
  track_->captureStart();
  captured_ = true;
  // NaN and infinity become -1, so they take the same warning path as a negative value.
  const float given = std::isfinite(durationOrSpeed_) ? durationOrSpeed_ : -1.0f;
  if (speedBased) {
    // A distance of 10 at speed 5 runs for 2 seconds.
    if (given > 0.0f) {
      runDuration_ = track_->distance() / given;
      return;
    }
    log::warning("TWEEN: tween on '" + ownerName() + "': speed must be above 0 (got " +
                 std::to_string(durationOrSpeed_) + "); it jumps to its end");
    runDuration_ = 0.0;
    return;
  }
  if (given < 0.0f)
    log::warning("TWEEN: tween on '" + ownerName() + "': duration must be 0 or more (got " +
                 std::to_string(durationOrSpeed_) + "); it jumps to its end");
  runDuration_ = std::max(given, 0.0f);
}

void Tween::finish() {
  phase_ = Phase::Complete;
  // A yoyo with an even number of loops ends where it began.
  const bool backAtStart = loopType == LoopType::Yoyo && loopCount() % 2 == 0;
  if (backAtStart)
    track_->writeStart();
  else
    track_->writeEnd();
}

bool Tween::advance(float dt) {
  if (stopped_ || paused_ || phase_ == Phase::Complete) return false;
  double step = std::max(0.0f, dt);
  if (phase_ == Phase::Waiting) {
    waited_ += step;
    if (waited_ + kTimeTolerance < delay) return false;
    // Time beyond the delay is not lost: with delay 0.5, 0.4 waited and a step of 0.2, the run
    // starts 0.1 in.
    step = std::max(0.0, waited_ - delay);
    begin();
  }
  elapsed_ += step;
  const bool forever = loops < 0;
  if (runDuration_ <= 0.0) {
    if (forever) {
      track_->writeEnd();
      return false;
    }
    finish();
    return true;
  }
  // Checked before the division into loops, since at the exact end progress would wrap to 0.
  if (!forever && elapsed_ + kTimeTolerance >= runDuration_ * loopCount()) {
    finish();
    return true;
  }
  const double cycles = elapsed_ / runDuration_;
  const double index = std::floor(cycles);
  const auto progress = static_cast<float>(cycles - index);
  // Odd loops run backwards: duration 2 and elapsed 2.5 give index 1 and progress 0.25, so the
  // curve is read at 0.75.
  const bool backwards = loopType == LoopType::Yoyo && std::fmod(index, 2.0) == 1.0;
  // Backwards loops replay time in reverse, so the curve mirrors too.
  track_->blend(evaluateEase(ease, backwards ? 1.0f - progress : progress));
  return false;
}

void Tween::restart() {
  if (stopped_) return;
  // Before the first begin there is no start value to write back.
  if (captured_) track_->writeStart();
  phase_ = Phase::Waiting;
  waited_ = 0.0;
  elapsed_ = 0.0;
  paused_ = false;
}

}  // namespace engine
