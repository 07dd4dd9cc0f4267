// The player's own glyph templates in the browser's data directory: the templates file only
// when the player changed it, with the shipped file it was changed from, so the shipped
// templates of a later build still reach the player, with the player's changes made to them.
#pragma once

#include <string>

namespace web {

class KeptTemplates {
 public:
  static constexpr const char* kAsset = "/assets/Resources/GesturesData.json";
  // The player's file, as the game wrote it, and the shipped file it was changed from.
  static constexpr const char* kKept = "/data/GesturesData.json";
  static constexpr const char* kKeptBase = "/data/GesturesData.shipped.json";

  // Before the game starts: the player's templates, carried over to this build's shipped
  // ones when they were changed from another build's, take the shipped file's place.
  void restore();
  // After a save: keeps the templates file when the player changed it, forgets it when not.
  void keep() const;

 private:
  // False when a kept file does not read.
  bool restoreOver(const std::string& shipped) const;

  std::string shipped_;      // this build's file, as it came
  bool leaveAlone_ = false;  // a kept file did not read: the shipped templates play, it stays
};

}  // namespace web
