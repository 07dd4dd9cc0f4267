// Finds the save file's cipher key. Messages name where a key came from but
// never the key.
#include "spellstride/shell/DESKeySetting.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/PrivateJson.h"

namespace {

// Every configured key, from either source, passes through here. On a problem the result leaves
// DESKey out of the initialiser, so the member's own default value fills it, and the message
// carries the source and the problem but not the key.
DESKeySetting Use(std::string_view key, const std::string& source) {
  if (const auto problem = DESKeyProblem(key)) {
    return {.error = "DESKey from " + source + " " + *problem + "; using the default key"};
  }
  return {.DESKey = std::string(key), .error = {}};
}

DESKeySetting Unreadable(const std::filesystem::path& file, const std::string& why) {
  return {.error = "DESKey: settings file '" + file.string() + "' " + why + "; using the default key"};
}

// The settings file's JSON, or nullopt with `why` it cannot be used.
std::optional<nlohmann::json> ReadSettings(const std::filesystem::path& file, std::string& why) {
  std::string text;
  try {
    text = engine::readTextFile(file);
  } catch (const engine::PlatformError& e) {
    why = std::string("cannot be read (") + e.what() + ")";
    return std::nullopt;
  }
  std::string error;
  std::optional<nlohmann::json> settings = ParsePrivateJson(text, error);
  if (!settings) why = "cannot be read as JSON (" + error + ")";
  return settings;
}

}  // namespace

// Length is counted in bytes, so an accented letter in UTF-8 counts as two: six ASCII letters and
// one such letter pass the size test and are then refused by the range test as character 7,
// counted from 1.
std::optional<std::string> DESKeyProblem(std::string_view key) {
  if (key.size() != 8) {
    return "must be exactly 8 printable ASCII characters, not " + std::to_string(key.size());
  }
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c > 0x7E) {
      return "must be 8 printable ASCII characters; character " + std::to_string(i + 1) + " is not";
    }
  }
  return std::nullopt;
}

DESKeySetting DESKeySetting::Load(const std::filesystem::path& dataDir) {
  return Resolve(std::getenv(DESKeyVariable), dataDir);
}

DESKeySetting DESKeySetting::Resolve(const char* environmentValue, const std::filesystem::path& dataDir) {
  // A variable that is set but empty counts as not set and falls through to the settings file.
  if (environmentValue != nullptr && *environmentValue != '\0') {
    return Use(environmentValue, "the environment variable " + std::string(DESKeyVariable));
  }
  const std::filesystem::path file = dataDir / SettingsFileName;
  // Having no settings file is normal: the default key comes back with an empty error, so there is
  // nothing to log.
  if (!engine::fileExists(file)) return {};
  std::string why;
  const std::optional<nlohmann::json> settings = ReadSettings(file, why);
  if (!settings) return Unreadable(file, why);
  // find() on a JSON array or number just returns end(), which would look like a file without a
  // key and pass silently; this test turns it into a reported error.
  if (!settings->is_object()) return Unreadable(file, "is not a JSON object");
  const auto found = settings->find("DESKey");
  if (found == settings->end()) return {};
  // Tested before get<std::string>(), which throws on any other JSON type.
  if (!found->is_string()) return Unreadable(file, "has a \"DESKey\" that is not a string");
  return Use(found->get<std::string>(), "settings file '" + file.string() + "'");
}
