// Win, lose, next and replay for the level flow that LevelContainer numbers.
#include "spellstride/shell/LevelManager.h"

#include "engine/core/reflect_json.h"

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "spellstride/analytics/AnalyticsController.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Logger.h"
#include "spellstride/shell/UserPreferences.h"

using CustomAnalytics::AnalyticsController;

// Reports the level start from the saved level, which names the level being played until
// StartNextLevel changes it.
void LevelManager::onStart() {
  subscriptions_.subscribe<&LevelManager::ShowLosePanel>(GameAction::LevelFailed, this);
  subscriptions_.subscribe<&LevelManager::ShowWinPanel>(GameAction::LevelWon, this);
  AnalyticsController::OnLevelStart(UserPreferences::required().playerData.level);
}

// The panels are shown from channel handlers: an unset one must not stop the publication.
void LevelManager::ShowWinPanel() {
  if (engine::Object* panel = LevelCompletedGO.get()) panel->setActive(true);
}

void LevelManager::ShowLosePanel() {
  if (engine::Object* panel = LevelFailedGO.get()) panel->setActive(true);
}

// Reports the finished level, works out the next one, saves it and then loads it. With a greatest
// Index of 4, finishing 3 saves 4, while finishing 4 gives 5, which is past the end, and saves 0.
// The finish is reported even when the catalogue turns out to be empty.
void LevelManager::StartNextLevel() {
  UserPreferences& prefs = UserPreferences::required();
  const std::int32_t finished = prefs.playerData.level;
  AnalyticsController::OnLevelFinished(finished);
  const std::optional<std::int32_t> greatest = LevelContainer ? LevelContainer->GreatestIndex() : std::nullopt;
  if (!greatest) {
    // Without levels there is nothing to move on to; the player's progress stays as saved.
    Logger::LogError(*this, "LevelContainer lists no levels; level " + std::to_string(finished) + " stays saved");
    return;
  }
  // In 64 bits the largest saved level plus one cannot overflow. The cast back below is reached
  // only when `next` is no greater than an existing Index, so it fits.
  const std::int64_t next = std::int64_t{finished} + 1;
  prefs.playerData.level = *greatest < next ? 0 : static_cast<std::int32_t>(next);
  // Saved before the scene load, so the save already names the level about to open;
  // StartLevelFromPrefs reads the same preferences again.
  prefs.SaveLocalOrLog();
  StartLevelFromPrefs();
}

// A replay is reported to analytics as a failure of the saved level. The level number does not
// change, so there is nothing to save.
void LevelManager::StartTheSameLevel() {
  AnalyticsController::OnLevelFailed(UserPreferences::required().playerData.level);
  StartLevelFromPrefs();
}

// The leading :: is needed because the member LevelContainer hides the class of the same name. An
// unset member passes null, which StartLevel logs as a level not on the list.
void LevelManager::StartLevelFromPrefs() {
  ::LevelContainer::StartLevel(LevelContainer.get(), *this, UserPreferences::required().playerData.level);
}

void LevelManager::reflect(engine::Fields<LevelManager>& f) {
  f.field("LevelContainer", &LevelManager::LevelContainer, engine::Required);
  f.field("LevelCompletedGO", &LevelManager::LevelCompletedGO, engine::Required);
  f.field("LevelFailedGO", &LevelManager::LevelFailedGO, engine::Required);
  f.op("ShowWinPanel", &LevelManager::ShowWinPanel);
  f.op("ShowLosePanel", &LevelManager::ShowLosePanel);
  f.op("StartNextLevel", &LevelManager::StartNextLevel);
  f.op("StartTheSameLevel", &LevelManager::StartTheSameLevel);
}
