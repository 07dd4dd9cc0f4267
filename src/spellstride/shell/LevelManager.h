// A level scene's outcome: shows the win or lose panel, reports the level to analytics and
// moves on to the next level or replays this one when a panel's control asks.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/shell/LevelContainer.h"

class LevelManager : public engine::Component {
 public:
  std::shared_ptr<::LevelContainer> LevelContainer;
  engine::Ref<engine::Object> LevelCompletedGO;
  engine::Ref<engine::Object> LevelFailedGO;

  void ShowWinPanel();
  void ShowLosePanel();
  // Reports the level finished, saves the next one (the first after the last) and loads it.
  void StartNextLevel();
  // Reports the level failed and loads it again; the save is left alone.
  void StartTheSameLevel();

  void onStart() override;

  static void reflect(engine::Fields<LevelManager>& f);

 private:
  void StartLevelFromPrefs();
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
