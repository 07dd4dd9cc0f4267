// The data files that shape a run: a recorded session carries them from its start, so its
// replay begins from the same progress and settings. Logs the game only appends to stay out.
#pragma once

#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

#include <string_view>
#include <vector>

inline const std::vector<std::string_view>& sessionFiles() {
  static const std::vector<std::string_view> files = {SettingsFileName, DefaultUserPreferencesFile.substr(1)};
  return files;
}
