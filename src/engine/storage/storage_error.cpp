// The wording of storage failures.
#include "engine/storage/storage_error.h"

#include <sys/stat.h>

#include <string>
#include <system_error>

#include "engine/storage/platform_error.h"

namespace engine {

void refuseFile(std::string_view what, const std::filesystem::path& path, std::string_view reason) {
  throw PlatformError("STORAGE: " + std::string(what) + " '" + path.string() + "': " + std::string(reason));
}

// Takes the errno by value, so later calls cannot change it: ENOENT ends the message with "No such
// file or directory".
void failFile(std::string_view what, const std::filesystem::path& path, int error) {
  refuseFile(what, path, std::system_category().message(error));
}

// Meant for modes that already failed S_ISREG: whatever is no folder, device or pipe falls through
// to "a socket", even a regular file.
const char* fileKindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISFIFO(mode)) return "a pipe";
  return "a socket";
}

}  // namespace engine
