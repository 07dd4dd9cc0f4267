// The pause panel: the HUD's pause button, Escape or P stop game time and show the panel;
// resume goes on where play stood, restart replays the level as the lose panel's retry does.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"

namespace engine {
class Text;
}
class LevelManager;

class PauseMenu : public engine::Component {
 public:
  engine::Ref<engine::Object> Panel;
  engine::Ref<engine::Object> PauseButton;  // the HUD's, put away once the level is over
  engine::Ref<::LevelManager> LevelManager;
  engine::Ref<engine::Text> VersionLabel;  // the game's version, small in a corner of the panel

  void Pause();
  void Resume();
  // Reported as failed, as the lose panel's retry is: the attempt was given up.
  void Restart();

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  static void reflect(engine::Fields<PauseMenu>& f);

 private:
  // Once the level is won or lost its own panel is up, and there is nothing left to pause.
  void LevelOver();
  bool levelOver_ = false;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
