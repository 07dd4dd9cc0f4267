// Input watcher for the casting pose: announces drawing start and end, holds the animator bool
// "casting" while drawing, and hands a finished stroke on with FinishDraw.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

class PlayerHandAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> Animator;

  void OnDrawingStarted();
  void OnDrawingFinished();

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<PlayerHandAnimation>& f);

 private:
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
