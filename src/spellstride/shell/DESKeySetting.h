// The save file's cipher key, a setting: the environment, then the settings
// file in the data directory, then the built-in default.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view DefaultDESKey = "qz7mk2wx";
inline constexpr const char* DESKeyVariable = "SPELLSTRIDE_DES_KEY";
inline constexpr std::string_view SettingsFileName = "settings.json";

struct DESKeySetting {
  // The key to use. Never log it.
  std::string DESKey{DefaultDESKey};
  // Empty when the configured key (or, with none configured, the default) is
  // in use. Otherwise why the default stands in for the configured value: a
  // message for the log, which never quotes the key.
  std::string error;

  // SPELLSTRIDE_DES_KEY when set and not empty; otherwise "DESKey" of
  // settings.json in `dataDir` when the file exists and has that key;
  // otherwise the default. A chosen value that is not exactly 8 printable
  // ASCII characters, or a settings file that cannot be read, gives the
  // default and an error: the next source is not tried, so a mistyped key is
  // noticed rather than quietly replaced by another configured one.
  static DESKeySetting Load(const std::filesystem::path& dataDir);

  // Load with the environment's value passed in (null: not set).
  static DESKeySetting Resolve(const char* environmentValue, const std::filesystem::path& dataDir);
};

// Why `key` cannot be a DES key of this game, or nothing when it can.
std::optional<std::string> DESKeyProblem(std::string_view key);
