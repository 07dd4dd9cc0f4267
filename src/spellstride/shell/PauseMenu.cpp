// Pausing holds the player's reason on the game's pause; the panel's controls are bound in the scene.
#include "spellstride/shell/PauseMenu.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/GamePause.h"
#include "spellstride/shell/LevelManager.h"

void PauseMenu::onStart() {
  // A win and a loss share one handler, since either ends the chance to pause.
  subscriptions_.subscribe<&PauseMenu::LevelOver>(GameAction::LevelWon, this);
  subscriptions_.subscribe<&PauseMenu::LevelOver>(GameAction::LevelFailed, this);
  if (engine::Text* label = VersionLabel.get()) label->text = std::string("v") + SPELLSTRIDE_VERSION;
}

// Asks only about the player's own hold, so a pause held for another reason alone makes the key
// open the panel, not resume.
void PauseMenu::onUpdate() {
  const engine::InputState& input = world().input();
  if (!input.keyDown(engine::Key::Escape) && !input.keyDown(engine::Key::P)) return;
  if (GamePause::IsHeld(world(), PauseReason::Player))
    Resume();
  else
    Pause();
}

// Sets the flag as well as hiding the button, because the keys reach Pause() without it.
void PauseMenu::LevelOver() {
  levelOver_ = true;
  if (engine::Object* button = PauseButton.get()) button->setActive(false);
}

// The one gate for the button and the keys alike: after the level's end neither holds the pause
// nor shows the panel.
void PauseMenu::Pause() {
  if (levelOver_) return;
  GamePause::Hold(world(), PauseReason::Player);
  if (engine::Object* panel = Panel.get()) panel->setActive(true);
}

// Has no levelOver_ check, so a hold taken before the level ended can still be let go. Only the
// player's reason is released.
void PauseMenu::Resume() {
  if (engine::Object* panel = Panel.get()) panel->setActive(false);
  GamePause::Release(world(), PauseReason::Player);
}

void PauseMenu::Restart() {
  // Time runs again first: the scene change fades in game time.
  Resume();
  // With no LevelManager the call amounts to a plain resume.
  if (::LevelManager* level = LevelManager.get()) level->StartTheSameLevel();
}

// A scene replaced while paused leaves no pause behind.
void PauseMenu::onDestroy() { GamePause::Release(world(), PauseReason::Player); }

void PauseMenu::reflect(engine::Fields<PauseMenu>& f) {
  f.field("Panel", &PauseMenu::Panel, engine::Required)
      .field("PauseButton", &PauseMenu::PauseButton)
      .field("LevelManager", &PauseMenu::LevelManager, engine::Required)
      .field("VersionLabel", &PauseMenu::VersionLabel);
  // These names are what the scene's controls bind to, so renaming one here means changing the
  // scene too.
  f.op("Pause", &PauseMenu::Pause).op("Resume", &PauseMenu::Resume).op("Restart", &PauseMenu::Restart);
}
