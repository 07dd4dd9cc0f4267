// The platform rules of a drawing, in one place for every input watcher.
#include "spellstride/player/DrawingInput.h"

namespace {
// The count is tested first, so touch0 is read only when a touch exists; with no touch the answer
// is false for either phase.
bool firstTouchIn(const engine::InputState& input, engine::TouchPhase phase) {
  return input.touchCount > 0 && input.touch0.phase == phase;
}
}  // namespace

bool DrawingInput::StartsThisFrame(const engine::InputState& input) {
  if (input.platform == engine::InputPlatform::Desktop) return input.pointerPressed;
  return firstTouchIn(input, engine::TouchPhase::Began);
}

// Only touch0 is consulted: a second finger lifting ends nothing while the first is still in
// another phase.
bool DrawingInput::EndsThisFrame(const engine::InputState& input) {
  if (input.platform == engine::InputPlatform::Desktop) return input.pointerReleased;
  return firstTouchIn(input, engine::TouchPhase::Ended);
}

glm::vec2 DrawingInput::ScreenPoint(const engine::InputState& input) {
  if (input.platform == engine::InputPlatform::Desktop) return input.pointerPosition;
  return input.touchCount > 0 ? input.touch0.position : glm::vec2(0.0f);
}
