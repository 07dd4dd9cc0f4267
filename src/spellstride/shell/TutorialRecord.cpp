// Reading and writing tutorial.json; a damaged file reads as nothing taught yet.
#include "spellstride/shell/TutorialRecord.h"

#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

#include <nlohmann/json.hpp>

namespace {

// Load and Save share this one key, so the two cannot drift apart. A damaged file goes through
// Unreadable, which leaves firstGlyphTaught false and fills error, so the caller still gets a
// usable record. Save builds its object from this key alone, so anything else in the file is
// dropped.
constexpr const char* kFirstGlyph = "firstGlyphTaught";

TutorialRecord Unreadable(const std::filesystem::path& file, const std::string& why) {
  return {.error = "tutorial file '" + file.string() + "' " + why + "; the first glyph is taught again"};
}

}  // namespace

TutorialRecord TutorialRecord::Load(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / TutorialFileName;
  if (!engine::fileExists(file)) return {};
  std::string why;
  const std::optional<std::string> text = engine::readFileBytes(file, why, 4096);
  if (!text) return Unreadable(file, "cannot be read (" + why + ")");
  // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
  // next test catches it too.
  const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (!parsed.is_object()) return Unreadable(file, "is not a JSON object");
  const auto taught = parsed.find(kFirstGlyph);
  // An object without the key counts as nothing taught yet, with no error set.
  if (taught == parsed.end()) return {};
  if (!taught->is_boolean()) return Unreadable(file, std::string("has a \"") + kFirstGlyph + "\" that is not true or false");
  return {.firstGlyphTaught = taught->get<bool>(), .error = {}};
}

bool TutorialRecord::Save(const std::filesystem::path& dataDir, std::string& why) const {
  try {
    engine::writeTextFile(dataDir / TutorialFileName, nlohmann::json{{kFirstGlyph, firstGlyphTaught}}.dump() + "\n");
    return true;
  } catch (const engine::PlatformError& e) {
    why = e.what();
    return false;
  }
}
