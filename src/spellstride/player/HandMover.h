// Input watcher that moves a hand after the finger while drawing and tweens it back to rest
// when the finger lifts; it announces the drawing itself and publishes FinishDraw.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class HandMover : public engine::Component {
 public:
  engine::Ref<engine::Object> transformToMove;  // moved in its parent's local space
  float moveSpeed = 10.0f;
  float inputXScaler = 1.0f;
  float inputYScaler = 1.0f;
  float forcedZPosOnMove = 0.3f;
  glm::vec3 startPos{0.0f};
  glm::vec2 xMoveRange{0.0f, 0.0f};  // allowed offsets from startPos: x lower, y upper
  glm::vec2 yMoveRange{0.0f, 0.0f};
  float moveToStartSpeed = 10.0f;  // units per second
  engine::Ease moveToStartEase = engine::Ease::OutQuad;

  bool move = false;
  engine::TweenHandle moveToStartTween;

  void ManageHandMoving();
  void ReturnToStartPos();

  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<HandMover>& f);

 private:
  glm::vec3 targetFor(glm::vec2 pointer) const;
};
