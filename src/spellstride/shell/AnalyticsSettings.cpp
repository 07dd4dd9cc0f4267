// Reading the two analytics settings, each bad value falling back to the side of sending less.
#include "spellstride/shell/AnalyticsSettings.h"

#include <optional>

#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SettingsFile.h"

namespace {

// Load reads the settings file once and checks its two keys in turn, starting from the defaults of
// AnalyticsSettings. An unreadable file or a bad "analytics" ends the reading with analytics off,
// while a bad endpoint is merely left empty. In each case the reason goes into error for the
// caller to log.
constexpr std::size_t kMaxEndpointBytes = 2048;

bool IsHttpAddress(const std::string& text) {
  return text.size() <= kMaxEndpointBytes && (text.starts_with("http://") || text.starts_with("https://"));
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& dataDir) {
  AnalyticsSettings settings;
  const std::filesystem::path file = dataDir / SettingsFileName;
  const std::string where = "settings file '" + file.string() + "' ";
  std::string why;
  const std::optional<nlohmann::json> json = SettingsFile::Read(file, why);
  if (!json) {
    settings.analytics = false;
    settings.error = where + why + "; analytics off";
    return settings;
  }
  if (const auto on = json->find("analytics"); on != json->end()) {
    if (!on->is_boolean()) {
      settings.analytics = false;
      settings.error = where + "has an \"analytics\" that is not true or false; analytics off";
      return settings;
    }
    settings.analytics = on->get<bool>();
  }
  if (const auto endpoint = json->find("analyticsEndpoint"); endpoint != json->end()) {
    // An empty string is accepted without an error as a plain way to send nothing. A refused
    // address leaves analytics as read above, and Sends() is false because the endpoint stays
    // empty.
    if (endpoint->is_string() && (endpoint->get<std::string>().empty() || IsHttpAddress(endpoint->get<std::string>())))
      settings.analyticsEndpoint = endpoint->get<std::string>();
    else
      settings.error = where + "has an \"analyticsEndpoint\" that is not an http:// or https:// address; nothing is sent";
  }
  return settings;
}
