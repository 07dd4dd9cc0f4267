// Read, change, and write back through the engine's atomic write, as the save is written.
#include "spellstride/shell/SettingsFile.h"

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/PrivateJson.h"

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
