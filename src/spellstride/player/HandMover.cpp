// The hand follows the finger inside its allowed box and glides home when the finger lifts.
#include "spellstride/player/HandMover.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/UiPointer.h"
#include "spellstride/player/DrawingInput.h"

#include <algorithm>

namespace {
// Below the lower bound gives the lower bound, else above the upper gives the upper: a range
// authored upside down still yields one of its bounds, never a crash.
float clampTo(float value, float lower, float upper) {
  if (value < lower) return lower;
  if (value > upper) return upper;
  return value;
}
}  // namespace

void HandMover::onStart() {
  if (transformToMove) transformToMove->transform().setLocalPosition(startPos);
}

void HandMover::onUpdate() {
  if (UiPointer::Owns(world())) return;
  // The start is handled before the end, so a press and release within one frame still publish in
  // that order.
  ManageHandMoving();
  if (DrawingInput::EndsThisFrame(world().input())) ReturnToStartPos();
}

void HandMover::ManageHandMoving() {
  const engine::InputState& input = world().input();
  if (DrawingInput::StartsThisFrame(input)) {
    // A homeward tween still running would write the same local position as the follow step below.
    moveToStartTween.stop();
    move = true;
    // Published before the guard on transformToMove, so the drawing is announced even with nothing
    // to move.
    GameAction::DrawingSpellStarted.publish();
  }
  if (!move || !transformToMove) return;
  // The share of the remaining distance covered this frame. At speed 10 a 0.016 s frame covers
  // 0.16 of it; a 0.2 s frame would give 2, and the clamp to 1 lands on the target instead of
  // overshooting.
  const float k = std::clamp(moveSpeed * world().clock().deltaTime, 0.0f, 1.0f);
  engine::Transform& moved = transformToMove->transform();
  const glm::vec3 local = moved.localPosition();
  moved.setLocalPosition(local + (targetFor(input.pointerPosition) - local) * k);
}

void HandMover::ReturnToStartPos() {
  // Cleared first so that the follow step no longer competes with the tween started below.
  move = false;
  // FinishDraw goes out ahead of DrawingSpellEnded, so its subscribers are called while the
  // drawing is not yet announced as ended.
  DrawActions::FinishDraw.publish();
  // The duration depends on the distance: at speed 10, a hand 5 units from home takes half a
  // second.
  if (transformToMove)
    moveToStartTween = world()
                           .service<engine::TweenService>()
                           .localMove(transformToMove->transform(), startPos, moveToStartSpeed)
                           .setSpeedBased()
                           .setEase(moveToStartEase);
  GameAction::DrawingSpellEnded.publish();
}

glm::vec3 HandMover::targetFor(glm::vec2 pointer) const {
  // With startPos.x 1, xMoveRange (-2, 3) and a scaler of 0.01, a pointer at x 900 scales to 9 and
  // is held at 4. A range of (0, 0) pins that axis to startPos.
  return {clampTo(pointer.x * inputXScaler, startPos.x + xMoveRange.x, startPos.x + xMoveRange.y),
          clampTo(pointer.y * inputYScaler, startPos.y + yMoveRange.x, startPos.y + yMoveRange.y), forcedZPosOnMove};
}

void HandMover::reflect(engine::Fields<HandMover>& f) {
  f.field("transformToMove", &HandMover::transformToMove, engine::Required)
      .field("moveSpeed", &HandMover::moveSpeed)
      .field("inputXScaler", &HandMover::inputXScaler)
      .field("inputYScaler", &HandMover::inputYScaler)
      .field("forcedZPosOnMove", &HandMover::forcedZPosOnMove)
      .field("startPos", &HandMover::startPos)
      .field("xMoveRange", &HandMover::xMoveRange)
      .field("yMoveRange", &HandMover::yMoveRange)
      .field("moveToStartSpeed", &HandMover::moveToStartSpeed)
      .field("moveToStartEase", &HandMover::moveToStartEase);
}
