// The data files that shape a run: a recorded session carries them from its start, so its
// replay begins from the same progress, records and settings. Logs the game only appends to stay out.
#pragma once

#include "spellstride/shell/BestResults.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"
#include "spellstride/shell/TutorialRecord.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline const std::vector<std::string_view>& sessionFiles() {
  static const std::vector<std::string_view> files = {SettingsFileName, DefaultUserPreferencesFile.substr(1),
                                                      BestResultsFileName, TutorialFileName};
  return files;
}

// The session files of `dataDir` as they are now, for a recording. The settings go without
// their "DESKey": a recording is mailed around, and its replay takes the key from where it
// runs. Settings that cannot be read as JSON (and so could hold the key in any form) stay
// out, with a warning; the game reads none of them either.
std::vector<std::pair<std::string, std::string>> captureSessionFiles(const std::filesystem::path& dataDir);

// Whether the save in `dataDir`, if there is one, reads under the key the game takes there
// (DESKeySetting::Load); `keyError` gets why a configured key was not usable, if it was not.
bool saveReadsIn(const std::filesystem::path& dataDir, std::string& keyError);
