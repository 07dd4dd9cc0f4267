// The autoplay loop: frames, the bot, and the bookkeeping of level starts and outcomes.
#include "app/autoplay.h"

#include "app/level_tally.h"

#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "engine/core/world.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <iomanip>
#include <ostream>

namespace {

constexpr double kSecondsToFirstLevel = 30.0;
constexpr double kSecondsToLeaveALevel = 10.0;

struct LevelWatch {
  int sceneId = -1;
  double startedAt = 0.0;
  bool decided = false;
};

int levelCount(const LevelManager& manager) {
  return manager.LevelContainer ? static_cast<int>(manager.LevelContainer->LevelSceneList.size()) : 1;
}

}  // namespace

bool AutoplayReport::allWon() const {
  if (!error.empty() || levels.empty()) return false;
  for (const auto& l : levels)
    if (!l.won) return false;
  return true;
}

AutoplayReport runAutoplay(engine::World& world, const AutoplayOptions& options) {
  AutoplayReport report;
  engine::ScriptedInput input;
  world.setInputSource(options.recorder ? options.recorder->wrap(input) : &input);
  bot::AutoPlayer player(world, input, options.bot);
  if (!world.loadScene(options.bootScene)) {
    report.error = "the boot scene '" + options.bootScene + "' could not be loaded";
    return report;
  }

  int wanted = options.levels;
  LevelWatch watch;
  double lastChange = world.clock().time;
  for (;;) {
    player.beforeFrame();
    world.step(options.dt);
    const double now = world.clock().time;
    auto* manager = world.findFirst<LevelManager>();

    if (manager && world.activeSceneId() != watch.sceneId) {
      if (wanted >= 0 && static_cast<int>(report.levels.size()) >= wanted) break;  // the next level is up
      if (wanted < 0) wanted = levelCount(*manager);
      watch = {world.activeSceneId(), now, false};
      lastChange = now;
      player.resetCounts();
    }
    if (!manager) {
      if (now - lastChange > kSecondsToFirstLevel) {
        report.error = "no level scene was loaded within " + std::to_string(static_cast<int>(kSecondsToFirstLevel)) +
                       " s (scene " + world.activeSceneName() + ")";
        break;
      }
      continue;
    }
    if (watch.decided) {
      if (static_cast<int>(report.levels.size()) >= wanted && now - lastChange > kSecondsToLeaveALevel) break;
      continue;
    }

    LevelOutcome outcome;
    outcome.level = savedLevel();
    outcome.seconds = now - watch.startedAt;
    outcome.casts = player.castsTried();
    outcome.accepted = player.castsAccepted();
    const std::optional<bool> decided = levelDecided(*manager);
    if (!decided && outcome.seconds <= options.maxLevelSeconds) continue;
    outcome.won = decided.value_or(false);
    if (!decided) outcome.reason = "not decided after " + std::to_string(static_cast<int>(options.maxLevelSeconds)) + " s";
    report.levels.push_back(outcome);
    watch.decided = true;
    lastChange = now;
    if (!outcome.reason.empty()) break;  // nothing will press a panel button
  }
  world.setInputSource(nullptr);
  return report;
}

void printReport(const AutoplayReport& report, bool json, std::ostream& out) {
  const auto rounded = [](double s) { return std::round(s * 10.0) / 10.0; };
  for (const auto& l : report.levels) {
    out << "level " << l.level << ": " << (l.won ? "won" : "failed") << " in " << std::fixed << std::setprecision(1)
        << rounded(l.seconds) << " s, " << l.casts << " casts, " << l.accepted << " accepted";
    if (!l.reason.empty()) out << " (" << l.reason << ")";
    out << "\n";
  }
  if (!report.error.empty()) out << "autoplay stopped: " << report.error << "\n";
  if (!json) return;
  nlohmann::ordered_json doc;
  doc["levels"] = nlohmann::ordered_json::array();
  for (const auto& l : report.levels) {
    nlohmann::ordered_json entry = {{"level", l.level},
                                    {"result", l.won ? "won" : "failed"},
                                    {"seconds", rounded(l.seconds)},
                                    {"casts", l.casts},
                                    {"accepted", l.accepted}};
    if (!l.reason.empty()) entry["reason"] = l.reason;
    doc["levels"].push_back(entry);
  }
  if (!report.error.empty()) doc["error"] = report.error;
  out << doc.dump() << "\n";
}
