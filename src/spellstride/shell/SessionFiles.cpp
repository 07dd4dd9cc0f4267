// The recorded start files, with the save's cipher key and the analytics endpoint (which may
// carry a password) kept out of them.
#include "spellstride/shell/SessionFiles.h"

#include "engine/core/log.h"
#include "engine/input/input_recorder.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/PrivateJson.h"

namespace {

// The settings text without its secrets; nothing when it is not a JSON object. A replay never
// sends analytics, so it needs no endpoint.
std::optional<std::string> withoutSecrets(const std::string& settings) {
  std::string error;
  std::optional<nlohmann::json> json = ParsePrivateJson(settings, error);
  if (!json || !json->is_object()) return std::nullopt;
  if (!json->contains("DESKey") && !json->contains("analyticsEndpoint")) return settings;
  json->erase("DESKey");
  json->erase("analyticsEndpoint");
  return json->dump();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> captureSessionFiles(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& [name, bytes] : engine::captureFiles(dataDir, sessionFiles())) {
    if (name == SettingsFileName) {
      std::optional<std::string> settings = withoutSecrets(bytes);
      if (!settings) {
        engine::log::warning("INPUT: " + name + " is not a JSON object; the recording starts without it");
        continue;
      }
      bytes = std::move(*settings);
    }
    kept.emplace_back(std::move(name), std::move(bytes));
  }
  return kept;
}

bool saveReadsIn(const std::filesystem::path& dataDir, std::string& keyError) {
  const DESKeySetting key = DESKeySetting::Load(dataDir);
  keyError = key.error;
  try {
    loadPlayerData(userPreferencesPath(dataDir), key.DESKey);
    return true;
  } catch (const engine::PlatformError&) {
    return false;
  }
}
