// Reading, carrying over and keeping the player's templates; a damaged kept file is reported,
// played without and left in place.
#include "web/kept_templates.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "spellstride/gesture/PlayerTemplates.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace web {

namespace {

// Moves the player's templates between the asset path and two kept files: the player's text and
// the shipped text it was changed from. restore() runs first and remembers the shipped text;
// keep() later compares the asset file with it and either stores the kept pair or removes it. Both
// use leaveAlone_, which a failed restore sets so that keep() touches nothing. Read and parse
// failures are logged and come back as nullopt.
std::optional<GesturesDataFields> parseTemplates(const std::string& text, const std::string& file) {
  std::string error;
  const auto document = engine::parseJson(text, &error);
  if (document) {
    auto read = ReadGesturesDataDocument(*document);
    if (read) return std::move(*read.Value);
    error = read.Error;
  }
  engine::log::error("STORAGE: The templates in '" + file + "' cannot be read: " + error);
  return std::nullopt;
}

std::optional<std::string> readFile(const std::string& file) {
  try {
    return engine::readTextFile(file);
  } catch (const std::exception& e) {
    engine::log::error("STORAGE: Cannot read '" + file + "': " + e.what());
    return std::nullopt;
  }
}

// Repeated keep() calls with the same text read the file but do not write it again.
void writeIfChanged(const std::string& file, const std::string& text) {
  if (!engine::fileExists(file) || engine::readTextFile(file) != text) engine::writeTextFile(file, text);
}

void forget(const std::string& file) {
  // With an error_code, remove() does not count a missing file as an error, so forgetting a file
  // twice logs nothing.
  std::error_code error;
  std::filesystem::remove(file, error);
  if (error) engine::log::error("STORAGE: Cannot remove '" + file + "': " + error.message());
}

}  // namespace

void KeptTemplates::restore() {
  // Read before restoreOver(), which may write the player's version to this same path.
  const auto shipped = readFile(kAsset);
  leaveAlone_ = !shipped || !restoreOver(*shipped);
  if (shipped) shipped_ = *shipped;
}

bool KeptTemplates::restoreOver(const std::string& shipped) const {
  if (!engine::fileExists(kKept)) return true;
  const auto playerText = readFile(kKept);
  const auto player = playerText ? parseTemplates(*playerText, kKept) : std::nullopt;
  const auto shippedTemplates = parseTemplates(shipped, kAsset);
  if (!player || !shippedTemplates) return false;
  // None: a copy kept before the shipped file was kept beside it.
  std::optional<std::string> baseText;
  std::optional<GesturesDataFields> base;
  if (engine::fileExists(kKeptBase)) {
    baseText = readFile(kKeptBase);
    base = baseText ? parseTemplates(*baseText, kKeptBase) : std::nullopt;
    // A base that exists but does not parse ends the restore; going on with null would treat it as
    // a base that was never kept.
    if (!base) return false;
  }
  try {
    // Changed from this very build: the player's file as it was written.
    if (baseText == shipped) {
      engine::writeTextFile(kAsset, *playerText);
      return true;
    }
    const auto carried = CarryOverTemplates(*player, base ? &*base : nullptr, *shippedTemplates);
    // When nothing of the player's differs, the asset file stays as shipped, and the next keep()
    // removes the kept pair.
    if (!SameTemplates(carried, *shippedTemplates))
      engine::writeTextFile(kAsset, WriteGesturesDataDocument(carried).dump() + "\n");
  } catch (const std::exception& e) {
    engine::log::error(std::string("STORAGE: The kept templates were not restored: ") + e.what());
    return false;
  }
  return true;
}

void KeptTemplates::keep() const {
  // When a kept file did not parse, the asset file still holds the shipped text, so the comparison
  // below would call it unchanged and delete the player's files.
  if (leaveAlone_) return;
  try {
    const std::string current = engine::readTextFile(kAsset);
    const auto unchanged = [&] {
      // Equal text settles it without parsing; otherwise the content decides, so a save that only
      // changes the formatting is no change.
      if (current == shipped_) return true;
      const auto mine = parseTemplates(current, kAsset);
      const auto shipped = parseTemplates(shipped_, kAsset);
      return mine && shipped && SameTemplates(*mine, *shipped);
    };
    if (unchanged()) {
      forget(kKept);
      forget(kKeptBase);
      return;
    }
    writeIfChanged(kKept, current);
    writeIfChanged(kKeptBase, shipped_);
  } catch (const std::exception& e) {
    engine::log::error(std::string("STORAGE: The templates were not kept: ") + e.what());
  }
}

}  // namespace web
