// The player's progress in memory, read once from the save file when the service is
// created and written back whole by SaveLocal.
#pragma once

#include <filesystem>
#include <string>

#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/PlayerData.h"
#include "spellstride/shell/SavedProgress.h"
#include "spellstride/shell/Singleton.h"

class UserPreferences : public Singleton<UserPreferences> {
 public:
  std::string userPreferencesFile{DefaultUserPreferencesFile};
  // Other services read and change it in place; only SaveLocal makes a change last.
  PlayerData playerData;

  // Replaces playerData with the file's record. No file: an info line, playerData stays.
  // Throws engine::PlatformError for a damaged file; playerData then stays as it was.
  void Load();
  // Writes playerData to the file. The first write over a file that Load could not
  // read moves that file aside first (unreadableSavePlace: "<file>.unreadable", or a
  // numbered copy beside it), so progress under a mistyped key, or a damaged save, can
  // still be recovered. Throws engine::PlatformError
  // when the write (or the move) fails; the previous file then stays.
  void SaveLocal();
  // SaveLocal for the level flow: a failed write is logged and play goes on with the
  // record in memory, so a full disk never leaves the player stuck between levels.
  bool SaveLocalOrLog();
  void Save();
  // Back to level 0, money 0, written at once.
  void Clear();

  // The save file: the data directory followed by userPreferencesFile.
  std::filesystem::path FilePath() const;
  // Why the last Load failed, empty when it succeeded or found no file.
  const std::string& LoadProblem() const { return loadProblem; }
  // Where SaveLocal last kept an unreadable file aside, empty when it kept none.
  const std::filesystem::path& KeptUnreadable() const { return keptUnreadable; }

  void onAwake() override;

  static void reflect(engine::Fields<UserPreferences>& f);

 private:
  // The cipher key, from the DESKey setting; never logged.
  std::string DESKey{DefaultDESKey};
  std::string loadProblem;
  std::filesystem::path keptUnreadable;
  // The file Load could not read is still where the next write goes.
  bool unreadableAtPath = false;

  void KeepUnreadable();
};
