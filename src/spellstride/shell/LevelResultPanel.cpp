// Filling the win panel's grade and keeping the level's best result.
#include "spellstride/shell/LevelResultPanel.h"

#include <cstdio>

#include "engine/core/reflect_json.h"
#include "engine/storage/data_dir.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "spellstride/shell/FinalLevelPanel.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelScore.h"
#include "spellstride/shell/UserPreferences.h"

namespace {

// Rounds to one decimal, so 83.46 becomes "83.5"; snprintf cuts a longer text at the buffer's end
// instead of overrunning it.
std::string tenths(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Only exactly 1 takes the singular, so a level without a record reads "0 stars".
std::string starWord(int stars) { return std::to_string(stars) + (stars == 1 ? " star" : " stars"); }

}  // namespace

// Walks level numbers from 0 rather than the table, so a level with no record still gets a line,
// at 0 stars, and records at or past levelCount are left out. With three levels, 3 stars kept for
// level 0 and 1 for level 2, the lines give 3, 0 and 1 and the last reads "In all: 4 of 9 stars".
std::string LevelResultPanel::AllLevelsSummary(const BestResultsTable& table, std::size_t levelCount) {
  std::string text;
  int total = 0;
  for (std::size_t level = 0; level < levelCount; ++level) {
    const auto kept = table.find(static_cast<std::int32_t>(level));
    const int stars = kept == table.end() ? 0 : kept->second.stars;
    total += stars;
    text += "Level " + std::to_string(level + 1) + ": " + starWord(stars) + "\n";
  }
  return text + "In all: " + std::to_string(total) + " of " + std::to_string(3 * levelCount) + " stars";
}

// Without a Score nothing is recorded or shown. The level number comes from the preferences, so it
// must still be that of the level just won: the panel has to be enabled before the next level is
// saved. The result is recorded before the summary is built, so the summary reads the table after
// this win has been offered to it.
void LevelResultPanel::onEnable() {
  const LevelScore* score = Score.get();
  if (!score) return;
  const LevelResult result = score->Result();
  const std::int32_t level = UserPreferences::required().playerData.level;
  BestResults best(bestResultsPath(engine::dataDirectory()));
  best.record(level, result);
  Show(result, score->AcceptedCasts());
  engine::Text* all = AllLevelsText.get();
  if (!all) return;
  // A null LevelContainer makes this false, which also keeps the line below from dereferencing it.
  // On other levels the text is emptied, so whatever the scene put there does not show.
  const bool last = LevelContainer && FinalLevelPanel::IsLastLevel(*LevelContainer, level);
  all->text = last ? AllLevelsSummary(best.table(), LevelContainer->LevelSceneList.size()) : "";
}

// Each text is looked up on its own, so one missing reference leaves the others filled.
void LevelResultPanel::Show(const LevelResult& result, int acceptedCasts) {
  if (engine::Text* t = TimeText.get()) t->text = "Time: " + tenths(result.seconds) + " s";
  if (engine::Text* t = CastsText.get())
    t->text = "First-stroke casts: " + std::to_string(result.firstStrokeCasts) + " of " + std::to_string(acceptedCasts);
  if (engine::Text* t = HitsText.get()) t->text = "Blows on the barrier: " + std::to_string(result.hitsTaken);
  // Star i is lit when i is below the stars earned: 2 stars light entries 0 and 1 and give the
  // rest MissedColor. An empty entry is skipped but still uses up its position.
  for (std::size_t i = 0; i < Stars.size(); ++i)
    if (engine::Image* star = Stars[i].get())
      star->color = static_cast<int>(i) < result.stars ? EarnedColor : MissedColor;
}

void LevelResultPanel::reflect(engine::Fields<LevelResultPanel>& f) {
  f.field("LevelContainer", &LevelResultPanel::LevelContainer, engine::Required)
      .field("Score", &LevelResultPanel::Score, engine::Required)
      .field("TimeText", &LevelResultPanel::TimeText, engine::Required)
      .field("CastsText", &LevelResultPanel::CastsText, engine::Required)
      .field("HitsText", &LevelResultPanel::HitsText, engine::Required)
      .field("AllLevelsText", &LevelResultPanel::AllLevelsText)
      .field("Stars", &LevelResultPanel::Stars)
      .field("EarnedColor", &LevelResultPanel::EarnedColor)
      .field("MissedColor", &LevelResultPanel::MissedColor);
}
