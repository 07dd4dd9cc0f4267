// Volumes are whole tenths, so the file reads 0.8 and not the float nearest it.
#include "spellstride/sound/SoundControls.h"

#include "engine/audio/audio_service.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"
#include "engine/ui/text.h"
#include "spellstride/shell/SettingsFile.h"

#include <algorithm>
#include <cmath>

namespace {

int Tenths(float volume) { return static_cast<int>(std::lround(volume * 10.0f)); }

}  // namespace

void SoundControls::onStart() {
  try {
    settings_ = SoundSettings::Load(engine::dataDirectory());
  } catch (const engine::PlatformError&) {
    settings_ = {};  // the start has said so already
  }
  ShowLabels();
}

void SoundControls::VolumeDown() {
  SoundSettings next = settings_;
  // A volume between steps is rounded first: 0.84 gives 8, then 7, so 0.7. At 0 it stays at 0.
  next.masterVolume = static_cast<float>(std::max(0, Tenths(next.masterVolume) - 1)) / 10.0f;
  Change(next);
}

void SoundControls::VolumeUp() {
  SoundSettings next = settings_;
  // At full volume 11 is held to 10, yet Change still runs and writes the file again.
  next.masterVolume = static_cast<float>(std::min(10, Tenths(next.masterVolume) + 1)) / 10.0f;
  Change(next);
}

void SoundControls::ToggleMute() {
  SoundSettings next = settings_;
  next.muted = !next.muted;
  Change(next);
}

void SoundControls::Change(SoundSettings next) {
  // Memory, mixer and labels change before the write, so a failed save still leaves the new
  // setting in effect for this run.
  settings_ = next;
  auto& mixer = world().service<engine::AudioService>().mixer();
  mixer.setMasterVolume(settings_.masterVolume);
  mixer.setMuted(settings_.muted);
  ShowLabels();
  std::string error;
  try {
    error = SettingsFile::Write(engine::dataDirectory(),
                                {{"masterVolume", Tenths(settings_.masterVolume) / 10.0}, {"muted", settings_.muted}});
  } catch (const engine::PlatformError& e) {
    // Write returns its own storage failures as text, so this covers the data directory lookup.
    error = std::string("no data directory (") + e.what() + "); the setting was not saved";
  }
  if (!error.empty()) engine::log::error("Sound settings: " + error);
}

void SoundControls::ShowLabels() {
  if (engine::Text* label = VolumeLabel.get()) label->text = "Volume " + std::to_string(Tenths(settings_.masterVolume) * 10) + "%";
  // The label names what the next toggle will do, not the current state.
  if (engine::Text* label = MuteLabel.get()) label->text = settings_.muted ? "Unmute" : "Mute";
}

void SoundControls::reflect(engine::Fields<SoundControls>& f) {
  f.field("VolumeLabel", &SoundControls::VolumeLabel).field("MuteLabel", &SoundControls::MuteLabel);
  f.op("VolumeDown", &SoundControls::VolumeDown)
      .op("VolumeUp", &SoundControls::VolumeUp)
      .op("ToggleMute", &SoundControls::ToggleMute);
}
