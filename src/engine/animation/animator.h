// The animator: plays an animator controller on its object. Triggers and bools drive its
// transitions, clips call component operations at marked times, and an IK pass lets the
// object's components aim limbs. There is no skeleton: IK goals are stored for the renderer
// to draw limbs towards, and states are clocks without poses.
//
// Each frame, in the animation stage: one transition at most (triggers it uses are used up;
// a trigger no transition takes stays set), then the clip time moves by the frame time times
// `speed` and the state's speed, and every event passed fires, then the IK pass. A disabled
// animator does none of it.
#pragma once

#include "engine/animation/animation_event_bindings.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/avatar_ik_goal.h"
#include "engine/core/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
 public:
  struct IKGoal {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };

  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;

  // Unknown names warn once per name and change nothing.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name);

  void setIKPosition(AvatarIKGoal goal, glm::vec3 position);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotation(AvatarIKGoal goal, glm::quat rotation);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  const IKGoal& ikGoal(AvatarIKGoal goal) const;

  // Empty without a controller.
  std::string currentStateName() const;
  bool isInState(std::string_view name) const { return !name.empty() && currentStateName() == name; }
  // Clip lengths played since the state began: 0.5 is half way, and the count goes on past 1,
  // for a looping clip as it repeats and for a finished one as it holds. A zero-length clip reads 1.
  float normalizedTime() const;

  // The animation stage's work, called by the animator service.
  void updateStates(float dt);
  void runIKPass();

  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  static void reflect(Fields<Animator>& f);

 private:
  // Follows a change of `controller`: parameters to their defaults, the default state.
  void sync();
  int parameter(const std::string& name, AnimatorParameterKind kind);
  void warnOnce(const std::string& key, const std::string& message);
  void takeTransition();
  bool conditionsHold(const AnimatorTransition& t) const;
  void enterState(int index);
  void advance(double seconds);
  IKGoal* goalAt(AvatarIKGoal goal);

  std::shared_ptr<AnimatorController> playing_;  // the controller the state below belongs to
  std::vector<bool> values_;
  int state_ = -1;
  double time_ = 0.0;     // seconds of the clip since the state began
  bool atEntry_ = false;  // events at the clip's very start are still due
  bool started_ = false;
  AnimationEventBindings events_;
  std::vector<std::size_t> due_;
  std::array<IKGoal, 4> ik_{};
  std::set<std::string> warned_;
};

}  // namespace engine
