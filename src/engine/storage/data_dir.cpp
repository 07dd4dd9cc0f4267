// Resolves the per-user data directory and keeps the host's override.
#include "engine/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "engine/storage/platform_error.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "spellstride";

std::filesystem::path& overrideDir() {
  static std::filesystem::path dir;
  return dir;
}

// A session started without HOME (a service, some CI runners) still has a
// home in the password database.
const char* passwordHome() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr ? entry->pw_dir : nullptr;
}

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::filesystem::path resolveDataDirectory(const char* xdg_data_home, const char* home) {
  if (isSet(xdg_data_home)) {
    std::filesystem::path xdg(xdg_data_home);
    if (xdg.is_absolute()) return xdg / kAppFolder;
  }
  if (isSet(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return {};
}

std::filesystem::path defaultDataDirectory() {
  const char* home = std::getenv("HOME");
  if (!isSet(home)) home = passwordHome();
  std::filesystem::path dir = resolveDataDirectory(std::getenv("XDG_DATA_HOME"), home);
  if (dir.empty()) {
    throw PlatformError("STORAGE: No data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
  }
  return dir;
}

std::filesystem::path dataDirectory() {
  const std::filesystem::path& dir = overrideDir();
  return dir.empty() ? defaultDataDirectory() : dir;
}

void setDataDirectory(std::filesystem::path dir) { overrideDir() = std::move(dir); }

}  // namespace engine
