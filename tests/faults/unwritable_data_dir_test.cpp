// The game stays playable when its data directory cannot be written: the bot still wins,
// and each save and each best result that fails says so in one error line, the only errors
// of the run; the analytics record that cannot be written says so once.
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
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  test_support::TempDir dir_;
  engine::World world;
};

TEST_F(UnwritableDataDir, TheBotStillWinsAndEachFailedWriteIsOneErrorLine) {
  engine::LogCapture log;
  AutoplayOptions options;
  options.levels = 2;
  options.bot.seed = 5;
  const AutoplayReport report = runAutoplay(world, options);
  ASSERT_TRUE(report.error.empty()) << report.error;
  ASSERT_EQ(report.levels.size(), 2u);
  for (const LevelOutcome& level : report.levels) EXPECT_TRUE(level.won) << "level " << level.level;

  const std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
  // Each won level writes its best result as its panel shows, then the save as Next is pressed.
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    const char* what = i % 2 == 0 ? "RECORD: The best results were not saved: " : "SAVE: The progress was not saved: ";
    EXPECT_EQ(errors[i].rfind(what, 0), 0u) << errors[i];
    EXPECT_NE(errors[i].find("datafile/sub"), std::string::npos) << errors[i];  // where it tried
  }
  EXPECT_EQ(UserPreferences::instance()->playerData.level, 2);      // progress goes on in memory
  EXPECT_EQ(log.count("SDK: Reports are kept in memory only"), 1);  // not one per report
}

}  // namespace
