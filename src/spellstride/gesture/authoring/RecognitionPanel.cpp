// The recogniser buttons: their highlight, their clicks and their visibility.
#include "spellstride/gesture/authoring/RecognitionPanel.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/ui/button.h"
#include "spellstride/gesture/authoring/ButtonHighlight.h"

// Keeps the highlight of the two recogniser buttons in step with the choice and reports it by
// number. Both clicks share one handler, which stops if the panel is gone, then highlights, then
// calls the given function, which may be empty. Listeners are added and not removed, so a second
// call would make a click report twice.
void RecognitionPanel::Initialize(std::function<void(std::int32_t)> onAlgorithmChoose) {
  SetupButtons(0);
  const auto choose = [self = ref<RecognitionPanel>(), onAlgorithmChoose](std::int32_t algorithm) {
    if (!self) return;
    self->SetupButtons(algorithm);
    if (onAlgorithmChoose) onAlgorithmChoose(algorithm);
  };
  _dollar1->onClick.addListener([choose] { choose(0); });
  _dollarP->onClick.addListener([choose] { choose(1); });
}

// Sets colours and reports nothing; a number other than 0 or 1 leaves both buttons white.
void RecognitionPanel::SetupButtons(std::int32_t choose) {
  HighlightButton(*_dollar1, choose == 0);
  HighlightButton(*_dollarP, choose == 1);
}

void RecognitionPanel::SetVisibility(bool visible) {
  _dollar1->object().setActive(visible);
  _dollarP->object().setActive(visible);
}

void RecognitionPanel::reflect(engine::Fields<RecognitionPanel>& f) {
  f.field("_dollar1", &RecognitionPanel::_dollar1, engine::Required)
      .field("_dollarP", &RecognitionPanel::_dollarP, engine::Required);
  f.op("SetupButtons", &RecognitionPanel::SetupButtons).op("SetVisibility", &RecognitionPanel::SetVisibility);
}
