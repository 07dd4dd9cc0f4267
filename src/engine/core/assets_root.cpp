// The assets folder lookup: environment, install layout, source tree.
#include "engine/core/assets_root.h"

#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path installedAssetsRoot(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  // From the bin folder to the assets, as the install rules lay them out (set by CMake).
  const auto root = (executable.parent_path() / SPELLSTRIDE_INSTALLED_ASSETS_FROM_BIN).lexically_normal();
  std::error_code ec;
  return std::filesystem::is_directory(root, ec) ? root : std::filesystem::path{};
}

std::filesystem::path runningExecutable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : path;
}

std::filesystem::path chooseAssetsRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceTree) {
  if (const char* env = std::getenv("SPELLSTRIDE_ASSETS"); env && *env) return env;
  if (auto installed = installedAssetsRoot(executable); !installed.empty()) return installed;
  return sourceTree;
}

}  // namespace engine
