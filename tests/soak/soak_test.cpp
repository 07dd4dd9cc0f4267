// Long play in one process: the bot wins, dies and retries level after level, and
// nothing may pile up (objects, components, channel subscribers, resident memory).
#include "../support/autoplay_fixture.h"
#include "../support/runner_watchdog.h"
#include "app/autoplay.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"
#include "spellstride/core/Actions.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/shell/UserPreferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Subscriber counts of every game channel, in a fixed order, so two snapshots compare.
std::vector<std::size_t> channelCounts() {
  return {GameAction::LevelFailed.count(),
          GameAction::LevelWon.count(),
          GameAction::EnemyHittedByProjectile.count(),
          GameAction::PlayerEnteredSpotRadius.count(),
          GameAction::PlayerExitedSpot.count(),
          GameAction::PlayerGetHit.count(),
          GameAction::PlayerDied.count(),
          GameAction::PlayerBarrierStatusChanged.count(),
          GameAction::PlayerInAttackRange.count(),
          GameAction::DrawingSpellStarted.count(),
          GameAction::DrawingSpellEnded.count(),
          GameAction::PlayerEnteredMeta.count(),
          GameAction::EnemyInRangeToShowCounterSpell.count(),
          GameAction::EnemyCounterSpellShouldDisappear.count(),
          GameAction::FailSpellCasted.count(),
          DrawActions::OnDrawFinished.count(),
          DrawActions::SendRecognitionResult.count(),
          DrawActions::FinishDraw.count(),
          Actions::UpdateMoneyUI.count(),
          Actions::AddMoney.count(),
          Actions::ResetLevel.count(),
          Actions::NextLevel.count(),
          Actions::WinLevel.count(),
          Actions::LoseLevel.count()};
}

struct Snapshot {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::vector<std::size_t> channels;
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* out) {
  *out << s.objects << " objects, " << s.components << " components, channels";
  for (std::size_t c : s.channels) *out << ' ' << c;
}

// Resident memory in bytes, as the kernel counts it.
std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0;
  std::size_t resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeaningful = false;  // the sanitiser's quarantine holds freed memory
#else
constexpr bool kMemoryIsMeaningful = true;
#endif

class Soak : public test_support::AutoplayFixture {
 protected:
  static Snapshot snapshot(const engine::World& world) {
    return {world.liveObjectCount(), world.liveComponentCount(), channelCounts()};
  }

  // Plays `total` levels in rounds of one to four, each a new start of the game in a world of
  // its own, as a new launch would be, every fifth round with a bot that never draws (so it
  // dies and retries), the drawings moving round the screen every four rounds. After each round
  // the world stands at the start of the next level; the first time a scene stands there is its
  // baseline. The runner never stands still unless a panel is up.
  void soak(int total, int memoryBaselineLevel) {
    const bot::DrawingSpot spots[] = {bot::DrawingSpot::Canvas, bot::DrawingSpot::LeftThird,
                                      bot::DrawingSpot::MiddleThird, bot::DrawingSpot::RightThird};
    std::vector<std::string> stalls;
    std::map<std::string, Snapshot> baseline;
    std::size_t memoryBaseline = 0;
    int played = 0;
    int wins = 0;
    int deaths = 0;
    for (int round = 0; played < total; ++round) {
      engine::World run;
      test_support::RunnerWatchdog watchdog(run);
      AutoplayOptions options;
      options.levels = std::min(1 + round % 4, total - played);  // so rounds stop in every scene
      options.bot.seed = static_cast<std::uint32_t>(round + 1);
      options.bot.behaviour = round % 5 == 4 ? bot::Behaviour::Idle : bot::Behaviour::Play;
      options.bot.spot = spots[(round / 4) % 4];
      options.afterFrame = [&] { watchdog.afterFrame(); };
      const AutoplayReport report = runAutoplay(run, options);
      stalls.insert(stalls.end(), watchdog.stalls().begin(), watchdog.stalls().end());
      ASSERT_TRUE(report.error.empty()) << "round " << round << ": " << report.error;
      ASSERT_EQ(report.levels.size(), static_cast<std::size_t>(options.levels)) << "round " << round;
      for (const LevelOutcome& level : report.levels) {
        ASSERT_TRUE(level.reason.empty()) << "round " << round << ": " << level.reason;
        ASSERT_EQ(level.won, options.bot.behaviour == bot::Behaviour::Play)
            << "round " << round << ", level " << level.level;
        (level.won ? wins : deaths) += 1;
      }
      played += options.levels;

      const auto [entry, first] = baseline.try_emplace(run.activeSceneName(), snapshot(run));
      ASSERT_EQ(snapshot(run), entry->second) << "after " << played << " levels, scene " << entry->first;
      if (memoryBaseline == 0 && played >= memoryBaselineLevel) memoryBaseline = residentBytes();
    }
    EXPECT_GT(wins, 0);
    EXPECT_GT(deaths, 0);
    EXPECT_GE(baseline.size(), 2u);  // more than one scene took turns
    EXPECT_THAT(stalls, ::testing::IsEmpty());
    // In the XML report (--gtest_output=xml) for the README's figures.
    RecordProperty("resident_bytes_baseline", std::to_string(memoryBaseline));
    RecordProperty("resident_bytes_end", std::to_string(residentBytes()));
    if (kMemoryIsMeaningful && memoryBaseline > 0) {
      const double grown = static_cast<double>(residentBytes()) / static_cast<double>(memoryBaseline);
      EXPECT_LT(grown, 1.05) << "resident memory after " << memoryBaselineLevel << " levels: " << memoryBaseline
                             << " bytes, after " << total << ": " << residentBytes();
    }
  }
};

// Each round's world loads its assets afresh: the allocator settles over the first forty levels.
TEST_F(Soak, EightyLevelsLeaveNothingBehind) { soak(80, 40); }

// The full run, a few minutes: not part of the default test run.
//   build/release/tests/soak/test_soak --gtest_also_run_disabled_tests --gtest_filter='*Thousand*'
TEST_F(Soak, DISABLED_AThousandLevelsLeaveNothingBehind) { soak(1000, 50); }

}  // namespace
