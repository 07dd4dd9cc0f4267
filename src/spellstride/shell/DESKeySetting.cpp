// Finds the save file's cipher key. Messages name where a key came from but
// never the key.
#include "spellstride/shell/DESKeySetting.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/storage/file_store.h"
#include "platform/storage/platform_error.h"

namespace {

DESKeySetting Use(std::string_view key, const std::string& source) {
  if (const auto problem = DESKeyProblem(key)) {
    return {.error = "DESKey from " + source + " " + *problem + "; using the default key"};
  }
  return {.DESKey = std::string(key), .error = {}};
}

DESKeySetting Unreadable(const std::filesystem::path& file, const std::string& why) {
  return {.error =
              "DESKey: settings file '" + file.string() + "' " + why + "; using the default key"};
}

}  // namespace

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

DESKeySetting DESKeySetting::Resolve(const char* environmentValue,
                                     const std::filesystem::path& dataDir) {
  if (environmentValue != nullptr && *environmentValue != '\0') {
    return Use(environmentValue, std::string("the environment variable ") + DESKeyVariable);
  }
  const std::filesystem::path file = dataDir / SettingsFileName;
  if (!engine::fileExists(file)) return {};
  nlohmann::json settings;
  try {
    settings = nlohmann::json::parse(engine::readTextFile(file));
  } catch (const engine::PlatformError& e) {
    return Unreadable(file, std::string("cannot be read (") + e.what() + ")");
  } catch (const nlohmann::json::parse_error& e) {
    // nlohmann's own message quotes the text around the error: the key.
    return Unreadable(file, "is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::out_of_range&) {
    // A number beyond a double (1e999) is reported apart from the syntax errors.
    return Unreadable(file, "is not valid JSON (a number is out of range)");
  }
  if (!settings.is_object()) return Unreadable(file, "is not a JSON object");
  const auto found = settings.find("DESKey");
  if (found == settings.end()) return {};
  if (!found->is_string()) return Unreadable(file, "has a \"DESKey\" that is not a string");
  return Use(found->get<std::string>(), "settings file '" + file.string() + "'");
}
