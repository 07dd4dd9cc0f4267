// Runs the character forward along the direction it faced when created, steers it sideways
// while the pointer holds the ground off to one side, and stops it on death or at the finish.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/player/EnemyDeathAnimation.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class CharacterController;
}

class PlayerController : public engine::Component {
 public:
  engine::LayerMask groundMask;
  float moveSpeed = 10.0f;
  float gravity = -9.81f;
  float moveHorizontalStep = 40.0f;
  glm::vec2 moveRange{0.0f, 0.0f};  // dead zone of the sideways offset, bounds included
  float horizontalMoveChangeSpeed = 20.0f;
  bool moveAtStart = false;
  std::vector<EnemyDeathAnimation> EnemyDeathAnimations;
  engine::Ref<engine::Animator> Animator;

  // Whether the character moves this frame; start replaces it with moveAtStart.
  bool canMove = true;
  void setCanMove(bool value) { canMove = value; }
  glm::vec3 startForward() const { return startForward_; }

  // Where projectiles aimed at the player fly: the centre of the controller's world bounds.
  glm::vec3 GetCenterOfCollider() const;

  void DisableMoving(EnemyType killer);
  void PlayDeathAnimation(EnemyType killer);
  void OnPlayerEnteredMeta();

  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<PlayerController>& f);

 private:
  // The sideways velocity after steering towards the ground point under the pointer.
  float steer(float vx, float dt) const;
  void stopForGood();

  glm::vec3 startForward_{0.0f, 0.0f, 1.0f};
  engine::Ref<engine::CharacterController> controller;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
