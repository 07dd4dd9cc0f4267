// Plays the game from the boot scene with the bot and reports each level's outcome.
#pragma once

#include "app/host_setup.h"
#include "spellstride/bot/AutoPlayer.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class InputRecorder;
class World;
}  // namespace engine

struct AutoplayOptions {
  std::string bootScene = kBootScene;
  int levels = -1;  // -1: one pass through the level list
  float dt = 1.0f / 60.0f;
  float maxLevelSeconds = 240.0f;  // a level not decided by then is reported, not waited for
  bot::BotOptions bot;
  engine::InputRecorder* recorder = nullptr;  // records the bot's input when set
  std::function<void()> afterFrame;           // called after every frame, for whoever watches the run
};

struct LevelOutcome {
  int level = 0;
  bool won = false;
  double seconds = 0.0;
  int casts = 0;
  int accepted = 0;
  std::string reason;  // why a level ended without a result
};

struct AutoplayReport {
  std::vector<LevelOutcome> levels;
  std::string error;  // the run could not go on
  bool allWon() const;
};

AutoplayReport runAutoplay(engine::World& world, const AutoplayOptions& options);
void printReport(const AutoplayReport& report, bool json, std::ostream& out);
