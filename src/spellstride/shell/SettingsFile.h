// Writing the player's settings.json, which more than one part of the game reads (the sound,
// the reduced motion, the save's cipher key): a change sets its own keys and leaves the rest.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

class SettingsFile {
 public:
  // The settings as a JSON object: an empty one without a file; nothing, with `why` (what is
  // wrong with the file), when it cannot be read or holds no object.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& file, std::string& why);
  // Whether the player asked for reduced motion: false without a file or the key, and false,
  // with `error` saying why, when either is unreadable.
  static bool ReducedMotion(const std::filesystem::path& dataDir, std::string& error);
  // Sets each key of `changes` in the directory's settings.json, every other key kept as it
  // was, written atomically. Empty on success; otherwise one line saying why nothing was
  // written. A file that is not a JSON object is left alone rather than replaced.
  static std::string Write(const std::filesystem::path& dataDir, const nlohmann::json& changes);
};
