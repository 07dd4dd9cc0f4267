// Pins one limb goal of the animated body to a transform during each IK pass.
#pragma once

#include "engine/animation/animator.h"
#include "engine/animation/avatar_ik_goal.h"
#include "engine/core/component.h"

class IKBone : public engine::Component {
 public:
  engine::AvatarIKGoal ikBone = engine::AvatarIKGoal::LeftHand;
  engine::Ref<engine::Object> bone;  // the transform the limb follows

  void onAwake() override;
  void onAnimatorIK(int layer) override;

  static void reflect(engine::Fields<IKBone>& f);

 private:
  engine::Ref<engine::Animator> anim;
};
