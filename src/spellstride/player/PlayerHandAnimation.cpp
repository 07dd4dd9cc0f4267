// The casting pose follows the drawing; the end of a drawing starts the road to a spell.
#include "spellstride/player/PlayerHandAnimation.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/player/DrawingInput.h"

void PlayerHandAnimation::OnDrawingStarted() {
  if (Animator) Animator->SetBool("casting", true);
}

void PlayerHandAnimation::OnDrawingFinished() {
  if (Animator) Animator->SetBool("casting", false);
  DrawActions::FinishDraw.publish();
}

void PlayerHandAnimation::onStart() {
  GameAction::DrawingSpellStarted.subscribe<&PlayerHandAnimation::OnDrawingStarted>(this);
  GameAction::DrawingSpellEnded.subscribe<&PlayerHandAnimation::OnDrawingFinished>(this);
}

void PlayerHandAnimation::onDestroy() {
  GameAction::DrawingSpellStarted.unsubscribe<&PlayerHandAnimation::OnDrawingStarted>(this);
  GameAction::DrawingSpellEnded.unsubscribe<&PlayerHandAnimation::OnDrawingFinished>(this);
}

void PlayerHandAnimation::onUpdate() {
  const engine::InputState& input = world().input();
  if (DrawingInput::StartsThisFrame(input)) GameAction::DrawingSpellStarted.publish();
  if (DrawingInput::EndsThisFrame(input)) GameAction::DrawingSpellEnded.publish();
}

void PlayerHandAnimation::reflect(engine::Fields<PlayerHandAnimation>& f) {
  f.field("Animator", &PlayerHandAnimation::Animator, engine::Required);
}
