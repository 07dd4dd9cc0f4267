// The storage layer's failures as PlatformError, each naming what was tried, the file and the
// system's reason, in one shape for every storage component.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace engine {

// "STORAGE: <what> '<path>': <reason>"
[[noreturn]] void refuseFile(std::string_view what, const std::filesystem::path& path, std::string_view reason);
// The same with the system's text for `error` (an errno) as the reason.
[[noreturn]] void failFile(std::string_view what, const std::filesystem::path& path, int error);
// What a file that is not a regular one is, for a refusal: "a folder", "a device", ...
const char* fileKindOf(mode_t mode);

}  // namespace engine
