// The casting pose follows the drawing; the end of a drawing starts the road to a spell.
#include "spellstride/player/PlayerHandAnimation.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/gesture/UiPointer.h"
#include "spellstride/player/DrawingInput.h"

// Pointer input is turned into the two drawing channels, and the pose reacts to those channels
// through this component's own subscriptions. The update therefore never touches the animator
// itself, and a drawing announced by another publisher changes the pose as well.
void PlayerHandAnimation::OnDrawingStarted() {
  if (Animator) Animator->setBool("casting", true);
}

void PlayerHandAnimation::OnDrawingFinished() {
  if (Animator) Animator->setBool("casting", false);
  // Sent from the handler, so each DrawingSpellEnded leads to a FinishDraw, even without an
  // Animator.
  DrawActions::FinishDraw.publish();
}

void PlayerHandAnimation::onStart() {
  subscriptions_.subscribe<&PlayerHandAnimation::OnDrawingStarted>(GameAction::DrawingSpellStarted, this);
  subscriptions_.subscribe<&PlayerHandAnimation::OnDrawingFinished>(GameAction::DrawingSpellEnded, this);
}

void PlayerHandAnimation::onUpdate() {
  if (UiPointer::Owns(world())) return;
  const engine::InputState& input = world().input();
  // Testing the start first keeps the channels in order when both fall in one frame.
  if (DrawingInput::StartsThisFrame(input)) GameAction::DrawingSpellStarted.publish();
  if (DrawingInput::EndsThisFrame(input)) GameAction::DrawingSpellEnded.publish();
}

void PlayerHandAnimation::reflect(engine::Fields<PlayerHandAnimation>& f) {
  f.field("Animator", &PlayerHandAnimation::Animator, engine::Required);
}
