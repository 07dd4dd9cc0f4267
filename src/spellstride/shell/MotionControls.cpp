// The choice lives in the world's ReducedMotion state, which the effects read when they play.
#include "spellstride/shell/MotionControls.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"
#include "engine/ui/text.h"
#include "spellstride/core/ReducedMotion.h"
#include "spellstride/shell/SettingsFile.h"

// Both a reported error and a thrown one let the start go on, so the label is always set from the
// state the effects will read.
void MotionControls::onStart() {
  std::string error;
  try {
    world().state<ReducedMotion>().on = SettingsFile::ReducedMotion(engine::dataDirectory(), error);
  } catch (const engine::PlatformError&) {
    world().state<ReducedMotion>().on = false;  // the start has said so already
  }
  if (!error.empty()) engine::log::warning("Motion settings: " + error);
  ShowLabel();
}

// The shared state and label change before the file is written, so a failed save is logged but the
// choice still holds for now; the next onStart takes its value from the file again.
void MotionControls::ToggleReducedMotion() {
  // A reference into the world's state, not a copy: flipping it is what the effects see, and the
  // same value is then written.
  bool& reduced = world().state<ReducedMotion>().on;
  reduced = !reduced;
  ShowLabel();
  std::string error;
  try {
    error = SettingsFile::Write(engine::dataDirectory(), {{"reducedMotion", reduced}});
  } catch (const engine::PlatformError& e) {
    error = std::string("no data directory (") + e.what() + "); the setting was not saved";
  }
  if (!error.empty()) engine::log::error("Motion settings: " + error);
}

// Reads the world's state rather than a copy of its own, so call it after each change to that
// state.
void MotionControls::ShowLabel() {
  if (engine::Text* label = Label.get())
    label->text = world().state<ReducedMotion>().on ? "Reduced motion: on" : "Reduced motion: off";
}

void MotionControls::reflect(engine::Fields<MotionControls>& f) {
  f.field("Label", &MotionControls::Label);
  f.op("ToggleReducedMotion", &MotionControls::ToggleReducedMotion);
}
