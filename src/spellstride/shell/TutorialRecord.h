// What the game has taught this player, kept apart from the save (whose format is fixed) in
// tutorial.json in the data directory: {"firstGlyphTaught": true}.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

inline constexpr std::string_view TutorialFileName = "tutorial.json";

struct TutorialRecord {
  bool firstGlyphTaught = false;
  // Empty when the file was read (or there is none); otherwise why nothing counts as taught.
  std::string error;

  static TutorialRecord Load(const std::filesystem::path& dataDir);
  // Atomic, like the save; false, with the reason in `why`, when it could not be written.
  bool Save(const std::filesystem::path& dataDir, std::string& why) const;
};
