// A thumb that keeps to one side of the screen: drawing also steers the runner, so every
// shipped level, played with each glyph drawn in the left, the middle or the right third, must
// still be won, and the runner must never stand still with no panel up.
#include "../support/runner_watchdog.h"
#include "app/autoplay.h"
#include "autoplay_fixture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using ::testing::IsEmpty;

struct Side {
  const char* name;
  bot::DrawingSpot spot;
};

void PrintTo(const Side& side, std::ostream* out) { *out << side.name << " third"; }

const Side kSides[] = {{"Left", bot::DrawingSpot::LeftThird},
                       {"Middle", bot::DrawingSpot::MiddleThird},
                       {"Right", bot::DrawingSpot::RightThird}};

class DrawingSideTest : public e2e_test::AutoplayFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(DrawingSideTest, EveryLevelIsWonAndTheRunnerNeverStandsStill) {
  // A few seeds, so each glyph is drawn from different starts, both ways round, at other sizes.
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    test_support::resetGameServices();
    engine::World run;
    test_support::RunnerWatchdog watchdog(run);
    AutoplayOptions options;
    options.levels = 5;
    options.bot.seed = seed;
    options.bot.spot = GetParam().spot;
    options.afterFrame = [&] { watchdog.afterFrame(); };
    const AutoplayReport report = runAutoplay(run, options);
    ASSERT_TRUE(report.error.empty()) << report.error;
    EXPECT_THAT(watchdog.stalls(), IsEmpty()) << "seed " << seed;
    for (const LevelOutcome& level : report.levels)
      EXPECT_TRUE(level.won) << "seed " << seed << ", level " << level.level << ": " << level.reason;
    EXPECT_EQ(report.levels.size(), 5u) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Thirds, DrawingSideTest, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<Side>& side) { return std::string(side.param.name); });

}  // namespace
