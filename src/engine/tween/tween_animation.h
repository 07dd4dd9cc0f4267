// A tween configured in a scene: what to animate on its own object, to which value, how long,
// with which ease and loops. DORestart and DOPlay are operations, so editor-bound events and
// game code can replay it (the bad-spell animation restarts and plays it on every failed cast).
//
//   {"type": "TweenAnimation", "fields": {"animationType": "Scale", "endValue": [1.2, 1.2, 1],
//    "duration": 0.15, "ease": "OutSine", "loops": 2, "loopType": "Yoyo", "autoPlay": false}}
//
// Animations listed in playWith restart and play with this one, so one call can shake an icon
// and tint it at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/tween/tween_handle.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace engine {

// Move, LocalMove, Scale and Shake act on the object's transform; Fade on the first alpha
// target component of the object, Color on its first colour target.
enum class TweenAnimationType { Move, LocalMove, Scale, Fade, Color, Shake };
const std::array<std::string_view, 6>& enumNames(TweenAnimationType);

class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::Scale;
  glm::vec3 endValue{1.0f};  // Move, LocalMove, Scale; the strength of a Shake
  float endAlpha = 0.0f;     // Fade
  glm::vec4 endColor{1.0f};  // Color
  int vibrato = 10;          // Shake: swings over the duration
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  EventList onComplete;
  std::vector<Ref<TweenAnimation>> playWith;  // their own playWith lists are not followed

  // From the value the target had when the animation first started, delay included.
  void doRestart();
  // Resumes a paused or not yet started animation; a finished one stays finished.
  void doPlay();

  void onStart() override;
  void onDestroy() override;

  static void reflect(Fields<TweenAnimation>& f);

 private:
  // Builds the tween once; later calls reuse it, which is what makes restart work after the end.
  bool ensureTween(bool play);
  TweenHandle create();
  void restartOwn();
  void playOwn();

  TweenHandle tween_;
  bool created_ = false;
};

}  // namespace engine
