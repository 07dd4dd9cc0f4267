// Read, change, and write back through the engine's atomic write, as the save is written.
#include "spellstride/shell/SettingsFile.h"

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/PrivateJson.h"

bool SettingsFile::ReducedMotion(const std::filesystem::path& dataDir, std::string& error) {
  const std::filesystem::path file = dataDir / SettingsFileName;
  try {
    if (!engine::fileExists(file)) return false;
    std::string why;
    const std::optional<nlohmann::json> parsed = ParsePrivateJson(engine::readTextFile(file), why);
    if (!parsed || !parsed->is_object()) {
      error = "settings file '" + file.string() + "' is not a JSON object; motion as usual";
      return false;
    }
    const auto reduced = parsed->find("reducedMotion");
    if (reduced == parsed->end()) return false;
    if (reduced->is_boolean()) return reduced->get<bool>();
    error = "settings file '" + file.string() + "' has a \"reducedMotion\" that is not true or false; motion as usual";
  } catch (const engine::PlatformError& e) {
    error = "settings file '" + file.string() + "' cannot be read (" + e.what() + "); motion as usual";
  }
  return false;
}

std::string SettingsFile::Write(const std::filesystem::path& dataDir, const nlohmann::json& changes) {
  const std::filesystem::path file = dataDir / SettingsFileName;
  const std::string notSaved = "settings file '" + file.string() + "' ";
  nlohmann::json settings = nlohmann::json::object();
  try {
    if (engine::fileExists(file)) {
      std::string why;
      std::optional<nlohmann::json> parsed = ParsePrivateJson(engine::readTextFile(file), why);
      if (!parsed || !parsed->is_object()) return notSaved + "is not a JSON object; the setting was not saved";
      settings = std::move(*parsed);
    }
    for (const auto& [key, value] : changes.items()) settings[key] = value;
    engine::writeTextFile(file, settings.dump(2) + "\n");
  } catch (const engine::PlatformError& e) {
    return notSaved + "could not be written (" + e.what() + "); the setting was not saved";
  }
  return {};
}
