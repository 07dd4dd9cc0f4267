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

std::filesystem::path unreadableSavePath(const std::filesystem::path& file, int copy) {
  const std::string kept = file.string() + ".unreadable";
  return copy == 0 ? kept : kept + "." + std::to_string(copy);
}

namespace {

// Anything at the name, a folder or a dangling link too, takes it.
bool nameTaken(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// The whole file, or nothing when it cannot be read as one.
std::optional<std::string> bytesOf(const std::filesystem::path& path) {
  try {
    return engine::readTextFile(path);
  } catch (const engine::PlatformError&) {
    return std::nullopt;
  }
}

}  // namespace

std::filesystem::path unreadableSavePlace(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = bytesOf(file);
  if (bytes) {
    for (int copy = 0; copy < MaxUnreadableSaveCopies; ++copy)
      if (bytesOf(unreadableSavePath(file, copy)) == bytes) return unreadableSavePath(file, copy);
  }
  for (int copy = 0; copy < MaxUnreadableSaveCopies; ++copy)
    if (!nameTaken(unreadableSavePath(file, copy))) return unreadableSavePath(file, copy);
  return unreadableSavePath(file, MaxUnreadableSaveCopies - 1);
}

std::optional<std::filesystem::path> keepUnreadableSave(const std::filesystem::path& file) {
  // Moved over a copy of the same bytes, it leaves one copy of them, not two.
  const std::filesystem::path kept = unreadableSavePlace(file);
  try {
    if (!engine::renameFile(file, kept)) return std::nullopt;
  } catch (const engine::PlatformError& e) {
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
