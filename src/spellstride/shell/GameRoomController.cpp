// The four sequences and how a panel is shown.
#include "spellstride/shell/GameRoomController.h"

#include "engine/core/reflect_json.h"

#include <cstdint>
#include <string>

#include "engine/core/world.h"
#include "spellstride/core/Actions.h"
#include "spellstride/core/Logger.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"

// The subscriptions end on disable, so each enable has to make them again. The started flags are
// not reset with them: a sequence that ran before a disable stays spent afterwards.
void GameRoomController::onEnable() {
  subscriptions_.subscribe<&GameRoomController::NextLevel>(Actions::NextLevel, this);
  subscriptions_.subscribe<&GameRoomController::ResetLevel>(Actions::ResetLevel, this);
  subscriptions_.subscribe<&GameRoomController::WinLevel>(Actions::WinLevel, this);
  subscriptions_.subscribe<&GameRoomController::LoseLevel>(Actions::LoseLevel, this);
}

void GameRoomController::onStart() { onStartEvent.invoke(); }

void GameRoomController::WinLevel() { StartOnce(winLevel, &GameRoomController::WinLevelCorountine); }
void GameRoomController::NextLevel() { StartOnce(nextLevel, &GameRoomController::NextLevelCorountine); }
void GameRoomController::ResetLevel() { StartOnce(resetLevel, &GameRoomController::ResetLevelCorountine); }
void GameRoomController::LoseLevel() { StartOnce(loseLevel, &GameRoomController::LoseLevelCorountine); }

// The flag is raised before the routine starts its delay, so a second WinLevel during that second
// is dropped; otherwise Normal mode would save two levels forward for one win. Each sequence has
// its own flag, so a win that stopped at its panel still leaves NextLevel and ResetLevel free to
// run.
void GameRoomController::StartOnce(bool& started, engine::Routine (GameRoomController::*sequence)()) {
  if (started) return;
  started = true;
  startRoutine((this->*sequence)());
}

// In ShowUI mode the sequence ends at the panel with nothing saved, and moving on is left to
// NextLevel. In Normal mode the win itself advances the saved level and opens it.
engine::Routine GameRoomController::WinLevelCorountine() {
  co_await engine::WaitSeconds{winLevelDelay};
  if (gameRoomMode == GameRoomMode::ShowUI) {
    ShowPanel(winPanel, "win panel");
    co_return;
  }
  SaveNextLevel();
  LoadSavedLevel();
}

engine::Routine GameRoomController::NextLevelCorountine() {
  co_await engine::WaitSeconds{nextLevelDelay};
  // Saving comes first because loading goes by the saved level: in the other order the level just
  // finished would open again.
  SaveNextLevel();
  LoadSavedLevel();
}

// Nothing is saved here: the saved level still names the current one, so loading it is the replay.
engine::Routine GameRoomController::ResetLevelCorountine() {
  co_await engine::WaitSeconds{resetLevelDelay};
  LoadSavedLevel();
}

// A loss leaves the saved level alone in both modes. ShowUI stops at the panel; Normal goes
// straight back into the same level after the delay.
engine::Routine GameRoomController::LoseLevelCorountine() {
  co_await engine::WaitSeconds{loseLevelDelay};
  if (gameRoomMode == GameRoomMode::ShowUI) {
    ShowPanel(losePanel, "lose panel");
    co_return;
  }
  LoadSavedLevel();
}

// Past the last level LoadLevel saves 0 and opens the first. The largest level number
// wraps to a negative one, which LoadLevel treats the same way.
void GameRoomController::SaveNextLevel() {
  UserPreferences& prefs = UserPreferences::required();
  // The sum is done unsigned because adding 1 to the largest signed value is undefined behaviour,
  // while unsigned arithmetic wraps.
  prefs.playerData.level = static_cast<std::int32_t>(static_cast<std::uint32_t>(prefs.playerData.level) + 1u);
  prefs.SaveLocalOrLog();
}

void GameRoomController::LoadSavedLevel() { SceneController::required().LoadLevel(); }

// A template can only be shown by spawning it and a scene object only by activating it,
// whatever instianatePanels says; a mismatch is worth a warning but not a hidden panel.
void GameRoomController::ShowPanel(const SceneObjectOrTemplate& panel, const char* which) {
  // The template is tested first, so it wins when a panel has both a template and a scene object
  // set.
  if (panel.objectTemplate) {
    if (!instianatePanels)
      Logger::LogWarnning(*this, std::string("the ") + which + " is a template: it is shown by spawning a copy");
    // The copy appears at this controller's own position, so moving the controller's object moves
    // the spawned panel too.
    world().instantiate(*panel.objectTemplate, transform().position());
  } else if (engine::Object* object = panel.sceneObject.get()) {
    if (instianatePanels)
      Logger::LogWarnning(
          *this, std::string("the ") + which + " is a scene object, which cannot be copied: it is shown in place");
    object->setActive(true);
  } else {
    Logger::LogWarnning(*this, std::string("there is no ") + which + " to show");
  }
}

void GameRoomController::reflect(engine::Fields<GameRoomController>& f) {
  f.field("gameRoomMode", &GameRoomController::gameRoomMode);
  f.field("winLevelDelay", &GameRoomController::winLevelDelay);
  f.field("nextLevelDelay", &GameRoomController::nextLevelDelay);
  f.field("resetLevelDelay", &GameRoomController::resetLevelDelay);
  f.field("loseLevelDelay", &GameRoomController::loseLevelDelay);
  f.field("instianatePanels", &GameRoomController::instianatePanels);
  f.field("winPanel", &GameRoomController::winPanel);
  f.field("losePanel", &GameRoomController::losePanel);
  f.field("onStart", &GameRoomController::onStartEvent);
  f.op("WinLevel", &GameRoomController::WinLevel);
  f.op("NextLevel", &GameRoomController::NextLevel);
  f.op("ResetLevel", &GameRoomController::ResetLevel);
  f.op("LoseLevel", &GameRoomController::LoseLevel);
}
