// The pause panel's sound controls: volume down and up in tenths, and mute. Each change is
// heard at once and kept in settings.json, read again at the next start.
#pragma once

#include "engine/core/component.h"
#include "spellstride/sound/SoundSettings.h"

namespace engine {
class Text;
}

class SoundControls : public engine::Component {
 public:
  engine::Ref<engine::Text> VolumeLabel;  // "Volume 80%"
  engine::Ref<engine::Text> MuteLabel;    // "Mute", or "Unmute" while muted

  void VolumeDown();
  void VolumeUp();
  void ToggleMute();

  void onStart() override;

  static void reflect(engine::Fields<SoundControls>& f);

 private:
  void Change(SoundSettings next);
  void ShowLabels();
  SoundSettings settings_;
};
