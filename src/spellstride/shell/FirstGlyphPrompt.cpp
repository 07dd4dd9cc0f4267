// Showing the prompt and keeping the record of it having been learnt.
#include "spellstride/shell/FirstGlyphPrompt.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"
#include "engine/ui/canvas_group.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/shell/TutorialRecord.h"

void FirstGlyphPrompt::onStart() {
  // Hidden before anything else, so a group authored visible does not show until an enemy comes in
  // range.
  SetShown(false);
  try {
    const TutorialRecord record = TutorialRecord::Load(engine::dataDirectory());
    if (!record.error.empty()) engine::log::warning("Tutorial: " + record.error);
    // Taken even when the record carries an error; if the data directory throws, taught_ stays
    // false and the player counts as new.
    taught_ = record.firstGlyphTaught;
  } catch (const engine::PlatformError& e) {
    engine::log::warning(std::string("Tutorial: no data directory (") + e.what() + ")");
  }
  if (taught_) return;
  subscriptions_.subscribe<&FirstGlyphPrompt::OnCounterSpellShown>(GameAction::EnemyInRangeToShowCounterSpell, this);
  subscriptions_.subscribe<&FirstGlyphPrompt::OnCastAccepted>(GameAction::EnemyCounterSpellShouldDisappear, this);
}

// The subscription outlives the first accepted cast, so taught_ is tested on each event: later
// enemies keep the prompt hidden.
void FirstGlyphPrompt::OnCounterSpellShown(Spell*) { SetShown(!taught_); }

void FirstGlyphPrompt::OnCastAccepted() {
  SetShown(false);
  if (taught_) return;
  // Set before the save, so a failed write still ends the prompt for this component, and later
  // casts return above without writing again.
  taught_ = true;
  std::string why;
  try {
    if (!TutorialRecord{.firstGlyphTaught = true, .error = {}}.Save(engine::dataDirectory(), why))
      engine::log::warning("Tutorial: cannot write the record (" + why + ")");
  } catch (const engine::PlatformError& e) {
    engine::log::warning(std::string("Tutorial: no data directory (") + e.what() + ")");
  }
}

bool FirstGlyphPrompt::Showing() const {
  const engine::CanvasGroup* group = Group.get();
  // SetShown writes only 0 or 1, so the halfway test avoids an exact float comparison; without a
  // group the answer is false.
  return group && group->alpha() > 0.5f;
}

void FirstGlyphPrompt::SetShown(bool shown) {
  if (engine::CanvasGroup* group = Group.get()) group->setAlpha(shown ? 1.0f : 0.0f);
}

void FirstGlyphPrompt::reflect(engine::Fields<FirstGlyphPrompt>& f) {
  f.field("Group", &FirstGlyphPrompt::Group, engine::Required);
}
