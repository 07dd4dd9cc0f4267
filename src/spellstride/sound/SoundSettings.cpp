// Reads the two sound keys; a bad value is reported and its default kept, never thrown.
#include "spellstride/sound/SoundSettings.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/PrivateJson.h"

#include <nlohmann/json.hpp>

namespace {

// Loads the sound settings from the data directory and hands them to the world's mixer. Load turns
// a missing file into plain defaults and a bad one into defaults plus an error text; ApplyTo logs
// that text and sets the mixer in either case.
constexpr const char* kFileName = "settings.json";

// Builds a fresh SoundSettings with only the error filled in, so values already read from the file
// are dropped.
SoundSettings Unreadable(const std::filesystem::path& file, const std::string& why) {
  return {.error = "settings file '" + file.string() + "' " + why + "; sound at full volume"};
}

}  // namespace

SoundSettings SoundSettings::Load(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  // No file is a normal state: defaults with an empty error, so nothing is logged.
  if (!engine::fileExists(file)) return {};
  std::string text;
  try {
    text = engine::readTextFile(file);
  } catch (const engine::PlatformError& e) {
    return Unreadable(file, std::string("cannot be read (") + e.what() + ")");
  }
  // The file also holds the cipher key, so the reason quotes none of it.
  std::string why;
  const std::optional<nlohmann::json> parsed = ParsePrivateJson(text, why);
  if (!parsed) return Unreadable(file, "is not valid JSON");
  const nlohmann::json& settings = *parsed;
  if (!settings.is_object()) return Unreadable(file, "is not a JSON object");
  SoundSettings out;
  const auto volume = settings.find("masterVolume");
  if (volume != settings.end()) {
    // The type is tested first, so the comparisons only see numbers. Both ends are allowed: 0 and
    // 1 pass, 1.5 is refused.
    if (!volume->is_number() || *volume < 0.0 || *volume > 1.0)
      return Unreadable(file, "has a \"masterVolume\" that is not a number from 0 to 1");
    out.masterVolume = volume->get<float>();
  }
  const auto muted = settings.find("muted");
  if (muted != settings.end()) {
    // One bad key discards both: a masterVolume of 0.8 beside a muted of "yes" gives volume 1.0,
    // not 0.8.
    if (!muted->is_boolean()) return Unreadable(file, "has a \"muted\" that is not true or false");
    out.muted = muted->get<bool>();
  }
  return out;
}

void SoundSettings::ApplyTo(engine::World& world) {
  SoundSettings settings;
  try {
    settings = Load(engine::dataDirectory());
  } catch (const engine::PlatformError& e) {
    // Load never ran to its end here, so settings still holds its defaults.
    settings.error = std::string("no data directory (") + e.what() + "); sound at full volume";
  }
  if (!settings.error.empty()) engine::log::warning("Sound settings: " + settings.error);
  auto& mixer = world.service<engine::AudioService>().mixer();
  // Set after a failure as well, so the mixer gets full volume and no mute then.
  mixer.setMasterVolume(settings.masterVolume);
  mixer.setMuted(settings.muted);
}
