// The autoplay loop: frames, the bot, and the bookkeeping of level starts and outcomes.
#include "app/autoplay.h"

#include "app/level_tally.h"

#include "engine/core/frame_clock.h"
#include "engine/core/run_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_recorder.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LevelManager.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <iomanip>
#include <optional>
#include <ostream>

namespace {

// Runs the game with a bot at the controls and records how each level ends. runAutoplay ties the
// world, a fixed-step clock, scripted input and the bot into a run loop: the bot acts before each
// step, and LevelBookkeeping looks at the world after it. The bookkeeping notices a new level by
// its scene id, adds one outcome per level to the report and stops the loop by returning false.
// printReport then writes the result as text and, on request, one line of JSON.
constexpr double kSecondsToFirstLevel = 30.0;
constexpr double kSecondsToLeaveALevel = 10.0;

struct LevelWatch {
  // -1 stands for no level watched yet.
  int sceneId = -1;
  double startedAt = 0.0;
  bool decided = false;
};

int levelCount(const LevelManager& manager) {
  return manager.LevelContainer ? static_cast<int>(manager.LevelContainer->LevelSceneList.size()) : 1;
}

// After each frame: when a level starts and how it ends. False once the run is over.
class LevelBookkeeping {
 public:
  LevelBookkeeping(engine::World& world, bot::AutoPlayer& player, const AutoplayOptions& options,
                   AutoplayReport& report)
      : world_(world),
        player_(player),
        options_(options),
        report_(report),
        wanted_(options.levels),
        lastChange_(world.clock().time) {}

  // Goes through the cases in order: a new level scene, no level scene, a level already recorded,
  // a level still being played. The order matters, as a new scene has to replace the watch before
  // its old decided flag is read.
  bool afterFrame() {
    const double now = world_.clock().time;
    auto* manager = world_.findFirst<LevelManager>();

    if (manager && world_.activeSceneId() != watch_.sceneId) {
      // Checked before the new scene is watched, so the level after the last wanted one is never
      // recorded. With 3 wanted, the run ends when the fourth comes up.
      if (wanted_ >= 0 && levelsDone() >= wanted_) return false;  // the next level is up
      // A negative request is settled here because the level list can be read only once a
      // LevelManager exists.
      if (wanted_ < 0) wanted_ = levelCount(*manager);
      watch_ = {world_.activeSceneId(), now, false};
      lastChange_ = now;
      // Cast counts are per level, so they start again with each one.
      player_.resetCounts();
    }
    if (!manager) {
      // Measured from the last level start or outcome, or from the start of the run, so the limit
      // also covers a stretch without a level scene between two levels.
      if (now - lastChange_ <= kSecondsToFirstLevel) return true;
      report_.error = "no level scene was loaded within " + std::to_string(static_cast<int>(kSecondsToFirstLevel)) +
                      " s (scene " + world_.activeSceneName() + ")";
      return false;
    }
    // After the last wanted level the run goes on for up to 10 more seconds, giving the game time
    // to leave the level. The check above ends it sooner if another level appears.
    if (watch_.decided) return levelsDone() < wanted_ || now - lastChange_ <= kSecondsToLeaveALevel;

    LevelOutcome outcome;
    outcome.level = savedLevel();
    outcome.seconds = now - watch_.startedAt;
    outcome.casts = player_.castsTried();
    outcome.accepted = player_.castsAccepted();
    const std::optional<bool> decided = levelDecided(*manager);
    // Undecided and within the limit means keep playing. At the default 240 s, a level still open
    // just past that is recorded as not won, with a reason.
    if (!decided && outcome.seconds <= options_.maxLevelSeconds) return true;
    outcome.won = decided.value_or(false);
    if (!decided)
      outcome.reason = "not decided after " + std::to_string(static_cast<int>(options_.maxLevelSeconds)) + " s";
    report_.levels.push_back(outcome);
    watch_.decided = true;
    lastChange_ = now;
    return outcome.reason.empty();  // else nothing will press a panel button
  }

 private:
  int levelsDone() const { return static_cast<int>(report_.levels.size()); }

  engine::World& world_;
  bot::AutoPlayer& player_;
  const AutoplayOptions& options_;
  AutoplayReport& report_;
  int wanted_;
  LevelWatch watch_;
  double lastChange_;
};

}  // namespace

bool AutoplayReport::allWon() const {
  // A run that stopped with an error or recorded no level does not count as won.
  if (!error.empty() || levels.empty()) return false;
  for (const auto& l : levels)
    if (!l.won) return false;
  return true;
}

AutoplayReport runAutoplay(engine::World& world, const AutoplayOptions& options) {
  AutoplayReport report;
  // The bot and the loop share this object: the bot feeds it, and the loop reads it through
  // recordedInput, which is also given the optional recorder.
  engine::ScriptedInput input;
  engine::FixedClock clock(options.dt);
  engine::RunLoop loop(world, clock, engine::recordedInput(options.recorder, input));
  bot::AutoPlayer player(world, input, options.bot);
  if (!world.loadScene(options.bootScene)) {
    report.error = "the boot scene '" + options.bootScene + "' could not be loaded";
    return report;
  }
  LevelBookkeeping bookkeeping(world, player, options, report);
  // The hooks hold references to locals of this function, which is sound because the loop runs and
  // returns before they go out of scope.
  loop.hooks().beforeStep = [&] { player.beforeFrame(); };
  loop.hooks().afterStep = [&] {
    // Called before the bookkeeping, so a watcher also sees the frame on which the run stops.
    if (options.afterFrame) options.afterFrame();
    if (!bookkeeping.afterFrame()) loop.stop();
  };
  loop.run();
  return report;
}

void printReport(const AutoplayReport& report, bool json, std::ostream& out) {
  // Text and JSON share this rounding to tenths, so both show the same time: 12.36 becomes 12.4.
  const auto rounded = [](double s) { return std::round(s * 10.0) / 10.0; };
  for (const auto& l : report.levels) {
    out << "level " << l.level << ": " << (l.won ? "won" : "failed") << " in " << std::fixed << std::setprecision(1)
        << rounded(l.seconds) << " s, " << l.casts << " casts, " << l.accepted << " accepted";
    if (!l.reason.empty()) out << " (" << l.reason << ")";
    out << "\n";
  }
  if (!report.error.empty()) out << "autoplay stopped: " << report.error << "\n";
  if (!json) return;
  // The ordered variant keeps keys in the order they are added, where plain json would sort them.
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
