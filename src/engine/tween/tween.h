// One tween: timing, delay, ease, loops, owner and completion actions around a value track.
// The tween service advances it; game code holds a TweenHandle to it.
#pragma once

#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_track.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Component;

enum class LoopType { Restart, Yoyo };
const std::array<std::string_view, 2>& enumNames(LoopType);

class Tween {
 public:
  // With speedBased, `duration` is read as units per second and the duration becomes
  // distance / speed once the start value is known.
  Tween(std::unique_ptr<TweenTrack> track, float duration);

  Ease ease = Ease::Unset;
  float delay = 0.0f;
  int loops = 1;  // negative: forever; 0 plays once like 1
  LoopType loopType = LoopType::Restart;
  bool speedBased = false;
  bool autoKill = true;  // forget the tween once complete; off keeps it for restart()
  bool unscaled = false;  // runs on the host's time, through a pause of the game clock
  std::vector<std::function<void()>> completions;

  void setOwner(Object& owner);
  void setOwner(Component& owner);
  bool ownerGone() const;
  std::string ownerName() const;

  // Returns true on the update in which the tween completes; the caller then runs completions.
  bool advance(float dt);
  void stop() { stopped_ = true; }
  void pause() { paused_ = true; }
  void play() { paused_ = false; }
  // Back to the start value (once known) and the delay, playing.
  void restart();

  bool stopped() const { return stopped_; }
  bool paused() const { return paused_; }
  bool complete() const { return phase_ == Phase::Complete; }
  bool finished() const { return stopped_ || (complete() && autoKill); }
  float duration() const { return static_cast<float>(runDuration_); }

 private:
  enum class Phase { Waiting, Running, Complete };

  void begin();
  void finish();
  int loopCount() const { return loops == 0 ? 1 : loops; }

  std::unique_ptr<TweenTrack> track_;
  float durationOrSpeed_;
  double runDuration_ = 0.0;
  double waited_ = 0.0;
  double elapsed_ = 0.0;
  Phase phase_ = Phase::Waiting;
  bool captured_ = false;
  bool paused_ = false;
  bool stopped_ = false;
  bool hasOwner_ = false;
  Ref<Object> ownerObject_;
  Ref<Component> ownerComponent_;
};

}  // namespace engine
