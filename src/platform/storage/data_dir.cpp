// Resolves the per-user data directory and keeps the host's override.
#include "platform/storage/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/storage/platform_error.h"

namespace engine {
namespace {

constexpr const char* kAppFolder = "spellstride";

std::filesystem::path& override_dir() {
  static std::filesystem::path dir;
  return dir;
}

// A session started without HOME (a service, some CI runners) still has a
// home in the password database.
const char* password_home() {
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr ? entry->pw_dir : nullptr;
}

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::filesystem::path resolve_data_directory(const char* xdg_data_home, const char* home) {
  if (is_set(xdg_data_home)) {
    std::filesystem::path xdg(xdg_data_home);
    if (xdg.is_absolute()) return xdg / kAppFolder;
  }
  if (is_set(home)) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  return {};
}

std::filesystem::path default_data_directory() {
  const char* home = std::getenv("HOME");
  if (!is_set(home)) home = password_home();
  std::filesystem::path dir = resolve_data_directory(std::getenv("XDG_DATA_HOME"), home);
  if (dir.empty()) {
    throw PlatformError(
        "STORAGE: No data directory: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
  }
  return dir;
}

std::filesystem::path data_directory() {
  const std::filesystem::path& dir = override_dir();
  return dir.empty() ? default_data_directory() : dir;
}

void set_data_directory(std::filesystem::path dir) { override_dir() = std::move(dir); }

}  // namespace engine
