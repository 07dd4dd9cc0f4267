// One line per type.
#include "spellstride/gesture/authoring/register_gesture_authoring.h"

#include "engine/core/type_registry.h"
#include "spellstride/gesture/authoring/DisplayTemplate.h"
#include "spellstride/gesture/authoring/RecognitionManager.h"
#include "spellstride/gesture/authoring/RecognitionPanel.h"
#include "spellstride/gesture/authoring/TemplateReviewPanel.h"

// Adds the four authoring components to the engine's type registry, each under a string equal to
// its class name; a further component of this scene needs its own line here to be registered.
void registerGestureAuthoringTypes() {
  auto& types = engine::types();
  types.component<RecognitionManager>("RecognitionManager");
  types.component<RecognitionPanel>("RecognitionPanel");
  types.component<TemplateReviewPanel>("TemplateReviewPanel");
  types.component<DisplayTemplate>("DisplayTemplate");
}
