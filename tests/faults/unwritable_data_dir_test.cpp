// The game stays playable when its data directory cannot be written: the bot still wins,
// and each save that fails says so in one error line, the only error of the run;
// the analytics record that cannot be written says so once.
#include "../support/game_services.h"
#include "../support/temp_dir.h"
#include "app/autoplay.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/UserPreferences.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class UnwritableDataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
    // A folder under a regular file cannot be created, not even by root.
    std::ofstream(dir_ / "datafile") << "not a folder";
    engine::setDataDirectory(dir_ / "datafile/sub");
    engine::sdk_log::clear();
    test_support::resetGameServices();
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  test_support::TempDir dir_;
  engine::World world;
};

TEST_F(UnwritableDataDir, TheBotStillWinsAndEachFailedSaveIsOneErrorLine) {
  engine::LogCapture log;
  AutoplayOptions options;
  options.levels = 2;
  options.bot.seed = 5;
  const AutoplayReport report = runAutoplay(world, options);
  ASSERT_TRUE(report.error.empty()) << report.error;
  ASSERT_EQ(report.levels.size(), 2u);
  for (const LevelOutcome& level : report.levels) EXPECT_TRUE(level.won) << "level " << level.level;

  const std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);  // one per won level's save
  for (const std::string& line : errors) {
    EXPECT_EQ(line.rfind("SAVE: The progress was not saved: ", 0), 0u) << line;
    EXPECT_NE(line.find("datafile/sub"), std::string::npos) << line;  // where it tried
  }
  EXPECT_EQ(UserPreferences::instance()->playerData.level, 2);      // progress goes on in memory
  EXPECT_EQ(log.count("SDK: Reports are kept in memory only"), 1);  // not one per report
}

}  // namespace
