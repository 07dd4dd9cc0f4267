// The hand image under the finger: shown, moved and hidden by the drawing channels.
#include "spellstride/player/Hand.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/tween/tween_service.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/UiPointer.h"

// Start hides the image at zero scale and subscribes to the two drawing channels, whose handlers
// set IsHandMoving and launch the scale tweens. The frame update then keeps the image on the
// pointer while that flag is set. A missing HandRectTransform only drops the visuals, since the
// flag is still kept in step.
void Hand::onStart() {
  if (HandRectTransform) HandRectTransform->transform().setLocalScale(glm::vec3(0.0f));
  subscriptions_.subscribe<&Hand::OnDrawingSpellStarted>(GameAction::DrawingSpellStarted, this);
  subscriptions_.subscribe<&Hand::OnDrawingSpellEnded>(GameAction::DrawingSpellEnded, this);
}

void Hand::OnDrawingSpellStarted() {
  IsHandMoving = true;
  if (!HandRectTransform) return;
  world().service<engine::TweenService>().scale(HandRectTransform->transform(), glm::vec3(1.0f), ScaleAnim_Duration);
  // Without this the image would start growing at its previous place until a later update moved
  // it.
  placeUnderPointer();
}

void Hand::OnDrawingSpellEnded() {
  if (HandRectTransform)
    world().service<engine::TweenService>().scale(HandRectTransform->transform(), glm::vec3(0.0f), ScaleAnim_Duration);
  IsHandMoving = false;
}

void Hand::onUpdate() {
  // While the UI owns the pointer the image holds its last place. IsHandMoving is untouched, so
  // following resumes afterwards.
  if (UiPointer::Owns(world())) return;
  if (IsHandMoving) placeUnderPointer();
}

// UI world units are screen pixels, so the pointer's pixels put the image under the finger.
void Hand::placeUnderPointer() {
  if (!HandRectTransform) return;
  const glm::vec2 pointer = world().input().pointerPosition;
  HandRectTransform->transform().setPosition({pointer.x, pointer.y, OffsetOfHand.z});
}

void Hand::reflect(engine::Fields<Hand>& f) {
  f.field("HandRectTransform", &Hand::HandRectTransform, engine::Required)
      .field("ScaleAnim_Duration", &Hand::ScaleAnim_Duration)
      .field("OffsetOfHand", &Hand::OffsetOfHand);
}
