// Reading and writing the progress file for the running game.
#include "spellstride/shell/UserPreferences.h"

#include "platform/log.h"
#include "platform/storage/data_dir.h"
#include "platform/storage/platform_error.h"

void UserPreferences::onAwake() {
  const DESKeySetting setting = DESKeySetting::Load(engine::dataDirectory());
  if (!setting.error.empty()) engine::log::warning("SAVE: " + setting.error);
  DESKey = setting.DESKey;
  playerData = PlayerData{};
  Load();
}

std::filesystem::path UserPreferences::FilePath() const {
  return userPreferencesPath(engine::dataDirectory(), userPreferencesFile);
}

void UserPreferences::Load() {
  loadProblem.clear();
  try {
    const std::optional<PlayerData> loaded = loadPlayerData(FilePath(), DESKey);
    if (!loaded) {
      engine::log::info("User Preferences not exists");
      return;
    }
    playerData = *loaded;
  } catch (const engine::PlatformError& e) {
    loadProblem = e.what();
    throw;
  }
}

void UserPreferences::SaveLocal() { savePlayerData(FilePath(), DESKey, playerData); }

bool UserPreferences::SaveLocalOrLog() {
  try {
    SaveLocal();
    return true;
  } catch (const engine::PlatformError& e) {
    engine::log::error(std::string("SAVE: The progress was not saved: ") + e.what());
    return false;
  }
}

void UserPreferences::Save() { SaveLocal(); }

void UserPreferences::Clear() {
  playerData = PlayerData{};
  SaveLocal();
}
