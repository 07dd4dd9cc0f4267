// What became of each level a session went through, seen from the game alone (no bot), so a
// recorded session and its replay can be held side by side.
#pragma once

#include "app/autoplay.h"
#include "spellstride/core/Subscriptions.h"

#include <optional>

class LevelManager;

namespace engine {
class World;
}

// True when the level's win panel is up, false for the lose panel, nullopt while undecided.
std::optional<bool> levelDecided(const LevelManager& manager);
// The saved level number, -1 before the save is loaded.
int savedLevel();

class LevelTally {
 public:
  LevelTally();
  LevelTally(const LevelTally&) = delete;
  LevelTally& operator=(const LevelTally&) = delete;

  // After every frame: a level scene coming up starts a watch; its panel showing ends it.
  // Casts are drawings started on the level, accepted ones the counter-spells they took down.
  void afterFrame(engine::World& world);
  const AutoplayReport& report() const { return report_; }

  void OnCastAccepted();

 private:
  AutoplayReport report_;
  int sceneId_ = -1;
  double startedAt_ = 0.0;
  bool watching_ = false;
  int casts_ = 0;
  int accepted_ = 0;
  Subscriptions subscriptions_;
};
