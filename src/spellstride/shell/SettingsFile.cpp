// Read, change, and write back through the engine's atomic write, as the save is written.
#include "spellstride/shell/SettingsFile.h"

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/PrivateJson.h"

// Read turns the file into a JSON object or into a reason phrase, which its callers place after
// the file's name to build a full message. ReducedMotion looks up one key in that object, while
// Write merges its changes into it and writes the whole object back. Since Write starts from a
// fresh Read, keys set elsewhere survive, and a file that does not parse is left untouched.
std::optional<nlohmann::json> SettingsFile::Read(const std::filesystem::path& file, std::string& why) {
  try {
    if (!engine::fileExists(file)) return nlohmann::json::object();
    std::string parseError;
    std::optional<nlohmann::json> parsed = ParsePrivateJson(engine::readTextFile(file), parseError);
    if (parsed && parsed->is_object()) return parsed;
    // A failed parse and valid JSON of another kind, such as an array, both end here; parseError
    // is not passed on.
    why = "is not a JSON object";
  } catch (const engine::PlatformError& e) {
    why = std::string("cannot be read (") + e.what() + ")";
  }
  return std::nullopt;
}

bool SettingsFile::ReducedMotion(const std::filesystem::path& dataDir, std::string& error) {
  const std::filesystem::path file = dataDir / SettingsFileName;
  std::string why;
  const std::optional<nlohmann::json> settings = Read(file, why);
  if (!settings) {
    error = "settings file '" + file.string() + "' " + why + "; motion as usual";
    return false;
  }
  const auto reduced = settings->find("reducedMotion");
  if (reduced == settings->end()) return false;
  if (reduced->is_boolean()) return reduced->get<bool>();
  error = "settings file '" + file.string() + "' has a \"reducedMotion\" that is not true or false; motion as usual";
  return false;
}

std::string SettingsFile::Write(const std::filesystem::path& dataDir, const nlohmann::json& changes) {
  const std::filesystem::path file = dataDir / SettingsFileName;
  const std::string notSaved = "settings file '" + file.string() + "' ";
  std::string why;
  std::optional<nlohmann::json> settings = Read(file, why);
  if (!settings) return notSaved + why + "; the setting was not saved";
  // The merge is at the top level only, so a nested object in changes replaces the old one whole.
  // A file with a=1, b=2 and a change of b=3 ends as a=1, b=3.
  for (const auto& [key, value] : changes.items()) (*settings)[key] = value;
  try {
    engine::writeTextFile(file, settings->dump(2) + "\n");
  } catch (const engine::PlatformError& e) {
    return notSaved + "could not be written (" + e.what() + "); the setting was not saved";
  }
  return {};
}
