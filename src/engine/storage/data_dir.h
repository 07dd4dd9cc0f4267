// The persistent data directory: where saves, settings and logs of this user live.
#pragma once

#include <filesystem>

namespace engine {

// The directory in use: the one set by setDataDirectory, otherwise the
// per-user default. It need not exist yet; writes create it.
// Throws PlatformError when no home directory can be found.
std::filesystem::path dataDirectory();

// Overrides the directory (the host's --data-dir). An empty path restores the default.
// The process's, not a world's: the command line sets it before any world exists, and the
// analytics settings and the delivery worker's outbox are read from it outside every world.
void setDataDirectory(std::filesystem::path dir);

// $XDG_DATA_HOME/spellstride, or ~/.local/share/spellstride.
// Throws PlatformError when no home directory can be found.
std::filesystem::path defaultDataDirectory();

// The rule behind defaultDataDirectory, apart from the environment so it can
// be tested. Either argument may be null. XDG_DATA_HOME counts only when it is
// an absolute path, as the XDG base directory rules say. Returns an empty path
// when neither gives a directory.
std::filesystem::path resolveDataDirectory(const char* xdg_data_home, const char* home);

}  // namespace engine
