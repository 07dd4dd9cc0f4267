// Rewording the panel when it is shown on the last level.
#include "spellstride/shell/FinalLevelPanel.h"

#include "engine/core/reflect_json.h"
#include "engine/ui/text.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/UserPreferences.h"

// The same test as StartNextLevel's, so the words and the wrap cannot disagree.
bool FinalLevelPanel::IsLastLevel(const ::LevelContainer& catalogue, std::int32_t savedLevel) {
  const std::optional<std::int32_t> greatest = catalogue.GreatestIndex();
  return greatest && *greatest < std::int64_t{savedLevel} + 1;
}

void FinalLevelPanel::onEnable() {
  if (!LevelContainer || !IsLastLevel(*LevelContainer, UserPreferences::required().playerData.level)) return;
  if (engine::Text* title = Title.get()) title->text = FinalTitle;
  if (engine::Text* label = ButtonLabel.get()) label->text = FinalButtonLabel;
}

void FinalLevelPanel::reflect(engine::Fields<FinalLevelPanel>& f) {
  f.field("LevelContainer", &FinalLevelPanel::LevelContainer, engine::Required)
      .field("Title", &FinalLevelPanel::Title, engine::Required)
      .field("ButtonLabel", &FinalLevelPanel::ButtonLabel, engine::Required)
      .field("FinalTitle", &FinalLevelPanel::FinalTitle)
      .field("FinalButtonLabel", &FinalLevelPanel::FinalButtonLabel);
}
