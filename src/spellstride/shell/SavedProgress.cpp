// The progress file through the engine's atomic storage and the game's DES.
#include "spellstride/shell/SavedProgress.h"

#include <string>

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DES.h"

std::filesystem::path userPreferencesPath(const std::filesystem::path& dataDir, std::string_view fileName) {
  // Joined as strings because the default name starts with a slash: the path operator / would take
  // it as a rooted path and drop the directory. A name without the slash would run into the
  // directory's last part.
  return dataDir.string() + std::string(fileName);
}

std::optional<PlayerData> loadPlayerData(const std::filesystem::path& file, std::string_view key) {
  if (!engine::fileExists(file)) return std::nullopt;
  // Read outside the try, so a read failure keeps its own message; only decryption and parsing
  // errors get the prefix below.
  const std::string text = engine::readTextFile(file);
  try {
    return PlayerData::FromJson(DES::DecryptFromBase64(text, key));
  } catch (const engine::PlatformError& e) {
    throw engine::PlatformError("SAVE: Cannot read the progress in '" + file.string() + "': " + e.what());
  }
}

std::filesystem::path unreadableSavePath(const std::filesystem::path& file) { return file.string() + ".unreadable"; }

std::optional<std::filesystem::path> keepUnreadableSave(const std::filesystem::path& file) {
  const std::filesystem::path kept = unreadableSavePath(file);
  try {
    if (!engine::renameFile(file, kept)) return std::nullopt;
  } catch (const engine::PlatformError& e) {
    // Thrown on rather than swallowed, so that a caller about to save stops before it writes over
    // the file.
    throw engine::PlatformError(
        "SAVE: Cannot keep the unreadable save file aside, so it is not "
        "written over: " +
        std::string(e.what()));
  }
  return kept;
}

void savePlayerData(const std::filesystem::path& file, std::string_view key, const PlayerData& data) {
  engine::writeTextFile(file, DES::EncryptToBase64(data.ToJson(), key));
}
