// Where the game's assets are when the command line names none: an install's, else the source tree's.
#pragma once

#include <filesystem>

namespace engine {

// The assets an install laid out for the binary at `executable`
// (<prefix>/games/spellstride -> <prefix>/share/spellstride/assets); empty when that folder is
// not there, as for a binary still in its build folder.
std::filesystem::path installedAssetsRoot(const std::filesystem::path& executable);

// The running binary's own path, from /proc/self/exe; empty where there is none.
std::filesystem::path runningExecutable();

// $SPELLSTRIDE_ASSETS when set, else the install's assets beside `executable`, else `sourceTree`.
std::filesystem::path chooseAssetsRoot(const std::filesystem::path& executable,
                                       const std::filesystem::path& sourceTree);

}  // namespace engine
