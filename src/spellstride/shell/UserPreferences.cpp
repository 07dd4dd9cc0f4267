// Reading and writing the progress file for the running game.
#include "spellstride/shell/UserPreferences.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"

// The key is settled first because Load passes it to loadPlayerData. Load then fills playerData,
// or notes the failure in unreadableAtPath and rethrows. Save, Clear and SaveLocalOrLog all write
// through SaveLocal, which checks that flag and has KeepUnreadable move the bad file away before
// writing over its path.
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
  unreadableAtPath = false;
  try {
    const std::optional<PlayerData> loaded = loadPlayerData(FilePath(), DESKey);
    if (!loaded) {
      engine::log::info("User Preferences not exists");
      return;
    }
    playerData = *loaded;
  } catch (const engine::PlatformError& e) {
    loadProblem = e.what();
    // Set before the rethrow, so a caller that catches the exception and saves later still gets
    // the file moved aside.
    unreadableAtPath = true;
    throw;
  }
}

void UserPreferences::SaveLocal() {
  if (unreadableAtPath) KeepUnreadable();
  savePlayerData(FilePath(), DESKey, playerData);
}

void UserPreferences::KeepUnreadable() {
  const std::optional<std::filesystem::path> kept = keepUnreadableSave(FilePath());
  // Reached only when the move did not throw. If it does, the flag stays set, SaveLocal stops
  // before writing, and the next save tries the move again.
  unreadableAtPath = false;
  if (kept) {
    keptUnreadable = *kept;
    engine::log::warning("SAVE: The save file that could not be read is kept as '" + kept->string() + "'");
  }
}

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
  // Memory is reset before the write, so playerData stays cleared even if SaveLocal throws.
  playerData = PlayerData{};
  SaveLocal();
}

void UserPreferences::reflect(engine::Fields<UserPreferences>& f) {
  f.field("userPreferencesFile", &UserPreferences::userPreferencesFile);
  f.op("Save", &UserPreferences::Save);
  f.op("Clear", &UserPreferences::Clear);
}
