// Loading and saving the player's progress file: the steps UserPreferences
// wraps. The file is Base64 text of the DES-CBC encipherment of the record's
// compact JSON, one line with no line terminator.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "spellstride/shell/PlayerData.h"

// UserPreferences' userPreferencesFile: appended to the data directory as text.
inline constexpr std::string_view DefaultUserPreferencesFile = "/userPreferences.dat";

// The data directory followed by `fileName`, joined as plain text.
std::filesystem::path userPreferencesPath(const std::filesystem::path& dataDir,
                                          std::string_view fileName = DefaultUserPreferencesFile);

// The record in `file`, or nothing when no file is there. Throws
// engine::PlatformError when the file cannot be read or is damaged (not
// Base64, not enciphered under `key`, not a JSON object of the record).
std::optional<PlayerData> loadPlayerData(const std::filesystem::path& file, std::string_view key);

// `file` followed by ".unreadable": where a save file that could not be read is
// kept before the first write over it.
std::filesystem::path unreadableSavePath(const std::filesystem::path& file);

// Moves the save file at `file` to unreadableSavePath(file), replacing an older
// one there, and returns where it went; nothing when no file is there. Throws
// engine::PlatformError when it cannot be moved; `file` then stays.
std::optional<std::filesystem::path> keepUnreadableSave(const std::filesystem::path& file);

// Replaces `file` with `data` enciphered under `key`. The replacement is
// atomic, so a crash or a full disk during a save leaves the previous save
// or the new one, never a damaged or empty file. Throws engine::PlatformError
// when the write fails; the previous save then stays.
void savePlayerData(const std::filesystem::path& file, std::string_view key, const PlayerData& data);
