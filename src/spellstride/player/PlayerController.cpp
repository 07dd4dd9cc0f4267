// The run, the steering and the two ways a run ends.
#include "spellstride/player/PlayerController.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/UiPointer.h"
#include "spellstride/model/EnemyType.h"

#include <algorithm>

namespace {
// Each update builds a velocity from the facing captured at awake, lets a held pointer bend its x
// part, and moves the character controller by that velocity times the frame time. canMove gates
// the whole update. PlayerDied and PlayerEnteredMeta end the run: both handlers go through
// stopForGood, set an animator trigger if they can, and publish LevelFailed or LevelWon.
constexpr float kSteeringRayLength = 1000.0f;
}

// Without a controller the object's own position stands in for the centre.
glm::vec3 PlayerController::GetCenterOfCollider() const {
  if (auto* c = controller.get()) return c->bounds().center;
  return transform().position();
}

void PlayerController::DisableMoving(EnemyType) { canMove = false; }

void PlayerController::PlayDeathAnimation(EnemyType killer) {
  stopForGood();
  // The first row for this killer wins. With no matching row no trigger is set, but LevelFailed is
  // still published.
  const auto entry = std::find_if(EnemyDeathAnimations.begin(), EnemyDeathAnimations.end(),
                                  [killer](const EnemyDeathAnimation& e) { return e.EnemyType == killer; });
  if (entry != EnemyDeathAnimations.end() && Animator) Animator->setTrigger(entry->AnimationTrigger);
  GameAction::LevelFailed.publish();
}

void PlayerController::OnPlayerEnteredMeta() {
  stopForGood();
  if (Animator) Animator->setTrigger("meta");
  GameAction::LevelWon.publish();
}

// Nothing in this class enables the controller again, whereas canMove can be set back to true
// through the property.
void PlayerController::stopForGood() {
  canMove = false;
  if (auto* c = controller.get()) c->setEnabled(false);
}

void PlayerController::onAwake() {
  if (auto* c = getComponent<engine::CharacterController>()) controller = c->ref<engine::CharacterController>();
  // Captured once, so turning the character later does not change the direction of the run.
  startForward_ = transform().forward();
}

void PlayerController::onStart() {
  canMove = moveAtStart;
  subscriptions_.subscribe<&PlayerController::DisableMoving>(GameAction::PlayerDied, this);
  subscriptions_.subscribe<&PlayerController::PlayDeathAnimation>(GameAction::PlayerDied, this);
  subscriptions_.subscribe<&PlayerController::OnPlayerEnteredMeta>(GameAction::PlayerEnteredMeta, this);
}

void PlayerController::onUpdate() {
  if (!canMove) return;
  const float dt = world().clock().deltaTime;
  // Gravity only leans the run while the character is tilted; upright it adds nothing.
  const glm::vec3 up = transform().up();
  // With up.x at 0.1 and gravity at -9.81, the tilt adds about -0.98 to vx.
  float vx = startForward_.x * moveSpeed + up.x * gravity;
  const float vz = startForward_.z * moveSpeed + up.z * gravity;
  if (world().input().pointerHeld && !UiPointer::Owns(world())) vx = steer(vx, dt);
  // The y part is zero, so this call asks for no change of height.
  if (auto* c = controller.get()) c->move({vx * dt, 0.0f, vz * dt});
}

float PlayerController::steer(float vx, float dt) const {
  const engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return vx;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->screenPointToRay(world().input().pointerPosition);
  if (!engine::Physics::raycast(ray, kSteeringRayLength, groundMask, hit)) return vx;
  // Positive when the character stands at a larger x than the point under the pointer, hence the
  // minus sign in the target velocity below.
  const float offset = transform().position().x - hit.point.x;
  if (offset >= moveRange.x && offset <= moveRange.y) return vx;
  const float t = std::clamp(horizontalMoveChangeSpeed * dt, 0.0f, 1.0f);
  // Blends vx towards a speed proportional to the offset. With the default step 40 and change
  // speed 20, an offset of 2 aims at -80; a 0.016 s frame gives t = 0.32, so a vx of 0 becomes
  // -25.6. The caller rebuilds vx every update, so the blend starts afresh each time and does not
  // build up over frames.
  return vx + (-offset * moveHorizontalStep - vx) * t;
}

void PlayerController::reflect(engine::Fields<PlayerController>& f) {
  f.field("groundMask", &PlayerController::groundMask)
      .field("moveSpeed", &PlayerController::moveSpeed)
      .field("gravity", &PlayerController::gravity)
      .field("moveHorizontalStep", &PlayerController::moveHorizontalStep)
      .field("moveRange", &PlayerController::moveRange)
      .field("horizontalMoveChangeSpeed", &PlayerController::horizontalMoveChangeSpeed)
      .field("moveAtStart", &PlayerController::moveAtStart)
      .field("EnemyDeathAnimations", &PlayerController::EnemyDeathAnimations)
      .field("Animator", &PlayerController::Animator, engine::Required);
  // Editor-bound actions start or stop the run through the property.
  f.op("canMove", &PlayerController::setCanMove);
}
