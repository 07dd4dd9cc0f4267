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

// How many save files that could not be read are kept aside: "<file>.unreadable",
// then "<file>.unreadable.1" up to ".unreadable.9".
inline constexpr int MaxUnreadableSaveCopies = 10;

// `file` followed by ".unreadable" (copy 0) or ".unreadable.<copy>": the names a
// save file that could not be read is kept under before the first write over it.
std::filesystem::path unreadableSavePath(const std::filesystem::path& file, int copy = 0);

// Where keepUnreadableSave would keep the file at `file`: the kept copy that holds
// the same bytes, else the first free name, else the last name, replaced. So the
// first copy (under a mistyped key, the real progress) is never written over, and
// the game can still save once every name is taken.
std::filesystem::path unreadableSavePlace(const std::filesystem::path& file);

// Keeps the save file at `file` aside at unreadableSavePlace(file) and returns
// where it is kept; nothing when no file is there. A copy already holding its
// bytes is not made again. Throws engine::PlatformError when it cannot be moved;
// `file` then stays.
std::optional<std::filesystem::path> keepUnreadableSave(const std::filesystem::path& file);

// Replaces `file` with `data` enciphered under `key`. The replacement is
// atomic, so a crash or a full disk during a save leaves the previous save
// or the new one, never a damaged or empty file. Throws engine::PlatformError
// when the write fails; the previous save then stays.
void savePlayerData(const std::filesystem::path& file, std::string_view key, const PlayerData& data);
