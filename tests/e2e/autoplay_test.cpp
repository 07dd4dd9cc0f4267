// The whole game through the headless host: boot, the bot's drawings, wins, deaths,
// saved progress and analytics, from a fresh data directory each time.
#include "app/autoplay.h"
#include "../support/autoplay_fixture.h"
#include "../support/runner_watchdog.h"
#include "engine/sdk/sdk_call_log.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/shell/BestResults.h"
#include "spellstride/shell/UserPreferences.h"

#include <gmock/gmock.h>

namespace {

// Must outlive the subscription that holds its address, so the test declares it before the
// Subscriptions object.
struct FailureCounter {
  int fails = 0;
  void OnFail() { ++fails; }
};

// Runs the bot in the fixture's world, then reads the outcome from three places: the returned
// report, the saved preferences and the SDK call log.
class AutoplayTest : public test_support::AutoplayFixture {
 protected:
  // The fixed seed keeps the bot's choices the same from run to run. Tests that need other options
  // call runAutoplay themselves, and then the watchdog does not see the frames.
  AutoplayReport play(int levels, bot::Behaviour behaviour) {
    AutoplayOptions options;
    options.levels = levels;
    options.bot.behaviour = behaviour;
    options.bot.seed = 11;
    options.afterFrame = [this] { watchdog.afterFrame(); };
    return runAutoplay(world, options);
  }
  // Reads the value held in memory; whether anything reached the disk is checked separately, by
  // the file's existence.
  int savedLevel() { return UserPreferences::instance()->playerData.level; }
  // Gives the mission calls in logged order, each as the call, a space and the mission name. rfind
  // with position 0 is a starts-with test. A call without params or a name still ends in the
  // space, so a later find(' ') has something to find.
  std::vector<std::string> missions() {
    std::vector<std::string> out;
    for (const auto& c : engine::sdk_log::calls())
      if (c.sdk == "publisher_kit" && c.call.rfind("Mission", 0) == 0)
        out.push_back(c.call + " " + c.args.value("params", nlohmann::json::object()).value("missionName", ""));
    return out;
  }

  // The base class's world is built before this member, so the reference is valid here.
  test_support::RunnerWatchdog watchdog{world};
};

TEST_F(AutoplayTest, TheBotWinsEveryLevelAndTheSavedLevelWrapsAfterTheLast) {
  const AutoplayReport report = play(5, bot::Behaviour::Play);
  ASSERT_TRUE(report.error.empty()) << report.error;
  ASSERT_EQ(report.levels.size(), 5u);
  // The index doubles as the expected level number, because a fresh save starts at level 0.
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(report.levels[i].won) << "level " << i << ": " << report.levels[i].reason;
    EXPECT_EQ(report.levels[i].level, i);
    EXPECT_GE(report.levels[i].accepted, 1);
  }
  // Five wins take the saved level through 1, 2, 3 and 4 and then back to 0.
  EXPECT_EQ(savedLevel(), 0);  // advanced after each win, back to the first after the last
  EXPECT_TRUE(std::filesystem::exists(dataDir / "userPreferences.dat"));
  EXPECT_THAT(watchdog.stalls(), ::testing::IsEmpty());
  // Every glyph right at the first stroke and every enemy down before it strikes: three stars each.
  const BestResultsTable record = loadBestResults(bestResultsPath(dataDir.path()));
  // Checked first because at(i) throws for a level that has no entry.
  ASSERT_EQ(record.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record.at(i).stars, 3) << "level " << i;
    // Equal counts mean that no accepted drawing needed a second stroke.
    EXPECT_EQ(record.at(i).firstStrokeCasts, report.levels[i].accepted) << "level " << i;
    EXPECT_EQ(record.at(i).hitsTaken, 0) << "level " << i;
    EXPECT_NEAR(record.at(i).seconds, report.levels[i].seconds, 0.1) << "level " << i;
  }
}

TEST_F(AutoplayTest, ABotThatNeverDrawsFailsTheFirstLevelAndNothingIsSaved) {
  const AutoplayReport report = play(1, bot::Behaviour::Idle);
  ASSERT_EQ(report.levels.size(), 1u);
  EXPECT_FALSE(report.levels[0].won);
  EXPECT_TRUE(report.levels[0].reason.empty()) << report.levels[0].reason;  // died, not timed out
  EXPECT_EQ(report.levels[0].level, 0);
  EXPECT_EQ(savedLevel(), 0);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "userPreferences.dat"));
  EXPECT_FALSE(std::filesystem::exists(bestResultsPath(dataDir.path())));  // a lost level is no result
  EXPECT_THAT(watchdog.stalls(), ::testing::IsEmpty());  // dead, but the lose panel is up
}

TEST_F(AutoplayTest, ALevelNotDecidedInTimeIsReportedWithTheReasonInsteadOfHanging) {
  AutoplayOptions options;
  // Three levels are asked for but one is reported: an undecided level ends the run instead of
  // letting the next one start.
  options.levels = 3;
  options.maxLevelSeconds = 2.0f;  // no level is decided that early
  const AutoplayReport report = runAutoplay(world, options);
  ASSERT_EQ(report.levels.size(), 1u);
  EXPECT_FALSE(report.levels[0].won);
  EXPECT_EQ(report.levels[0].reason, "not decided after 2 s");
  EXPECT_FALSE(report.allWon());
}

TEST_F(AutoplayTest, TheWrongGlyphIsRefusedAndKillsNobody) {
  FailureCounter refused;
  Subscriptions subscriptions;
  subscriptions.subscribe<&FailureCounter::OnFail>(GameAction::FailSpellCasted, &refused);
  AutoplayOptions options;
  options.levels = 1;
  options.bot.behaviour = bot::Behaviour::WrongGlyph;
  // With no retry, the enemies the bot faced are still in the world when the loop below reads
  // their status.
  options.bot.pressRetry = false;
  const AutoplayReport report = runAutoplay(world, options);
  ASSERT_EQ(report.levels.size(), 1u);
  EXPECT_FALSE(report.levels[0].won);
  // A refusal must have been raised at least once, so zero accepted drawings cannot simply mean
  // that the bot never drew.
  EXPECT_GE(refused.fails, 1);
  EXPECT_EQ(report.levels[0].accepted, 0);
  for (auto* enemy : world.findAll<Enemy>()) EXPECT_EQ(enemy->GetStatus(), EnemyStatus::ALIVE);
}

TEST_F(AutoplayTest, AnalyticsRecordStartsFinishesAndFailuresWithTheLevelNumbers) {
  play(2, bot::Behaviour::Play);
  const auto m = missions();
  // Two levels give at least a start and a completion each; the lower bound leaves room for more,
  // and only the first three are read.
  ASSERT_GE(m.size(), 4u);
  EXPECT_EQ(m[0].rfind("MissionStarted", 0), 0u);
  EXPECT_EQ(m[1].rfind("MissionComplete", 0), 0u);
  EXPECT_EQ(m[2].rfind("MissionStarted", 0), 0u);
  // Cutting from the first space leaves just the mission name, so a start and a completion can be
  // compared despite their different call names.
  EXPECT_EQ(m[0].substr(m[0].find(' ')), m[1].substr(m[1].find(' ')));  // the level just won
  // Both entries begin with MissionStarted, so the difference has to come after that prefix.
  EXPECT_NE(m[0], m[2]);                                                // then the next one
}

TEST_F(AutoplayTest, ARetryAfterDeathIsReportedAsAFailureOfTheSameLevel) {
  // The report is ignored here, as the check is on the SDK log alone.
  play(1, bot::Behaviour::Idle);  // dies, then presses the lose panel's button
  const auto m = missions();
  // Exactly two entries: the start and the failure, with no second start logged before the run
  // ends.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].rfind("MissionStarted", 0), 0u);
  EXPECT_EQ(m[1].rfind("MissionFailed", 0), 0u);
  EXPECT_EQ(m[0].substr(m[0].find(' ')), m[1].substr(m[1].find(' ')));
}

}  // namespace
