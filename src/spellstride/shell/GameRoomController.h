// The game room's four level transitions (win, next level, replay, lose): each waits its
// own delay, then shows a result panel or moves on through the saved level. Each runs at
// most once per scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event_list.h"
#include "engine/core/routine.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/shell/GameRoomMode.h"
#include "spellstride/shell/SceneObjectOrTemplate.h"

class GameRoomController : public engine::Component {
 public:
  GameRoomMode gameRoomMode = GameRoomMode::Normal;
  float winLevelDelay = 1.0f;
  float nextLevelDelay = 2.0f;
  float resetLevelDelay = 1.0f;
  float loseLevelDelay = 1.0f;
  // Show a panel by spawning a copy of its template instead of activating it.
  bool instianatePanels = false;
  SceneObjectOrTemplate winPanel;
  SceneObjectOrTemplate losePanel;
  // Authored as "onStart"; the name of the start hook is taken.
  engine::EventList onStartEvent;

  // Set when the matching sequence starts; never cleared.
  bool nextLevel = false;
  bool resetLevel = false;
  bool loseLevel = false;
  bool winLevel = false;

  void WinLevel();
  void NextLevel();
  void ResetLevel();
  void LoseLevel();

  void onEnable() override;
  void onStart() override;

  static void reflect(engine::Fields<GameRoomController>& f);

 private:
  engine::Routine WinLevelCorountine();
  engine::Routine NextLevelCorountine();
  engine::Routine ResetLevelCorountine();
  engine::Routine LoseLevelCorountine();

  // Starts `sequence` unless `started` says it already ran.
  void StartOnce(bool& started, engine::Routine (GameRoomController::*sequence)());
  void ShowPanel(const SceneObjectOrTemplate& panel, const char* which);
  static void SaveNextLevel();
  static void LoadSavedLevel();
  Subscriptions subscriptions_{*this, engine::Until::Disable};
};
