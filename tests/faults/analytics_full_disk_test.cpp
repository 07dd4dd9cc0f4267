// analytics.jsonl on a disk that fills up: the file keeps whole lines only and the
// failure is logged once, however many reports follow.
#include "../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "small_disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

class AnalyticsOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk_.mounted()) GTEST_SKIP() << disk_.whyNot();
    engine::setDataDirectory(disk_.path());
  }
  void TearDown() override { engine::setDataDirectory({}); }

  // A report with a long name, so the last free piece of the file's page takes part of it.
  static bool Report(int mission) {
    return engine::publisher_kit::missionStarted(
        mission, {{"missionName", std::to_string(mission) + " Level" + std::string(300, '.')}});
  }

  test_support::TempDir mountPoint_;
  test_support::SmallDisk disk_{mountPoint_.path() / "disk", 64 * 1024};
  engine::World world_;
};

TEST_F(AnalyticsOnAFullDisk, KeepsWholeLinesAndWarnsOnce) {
  ASSERT_TRUE(engine::publisher_kit::setUp());  // the file starts with room left in its page
  disk_.fill();
  engine::LogCapture log;
  int written = 1;
  int failed = 0;
  for (int mission = 1; mission < 100 && failed < 5; ++mission) {
    if (Report(mission))
      ++written;
    else
      ++failed;
  }
  ASSERT_EQ(failed, 5);
  EXPECT_THAT(engine::sdk_log::lastError(), ::testing::HasSubstr("bytes could be written"));

  const std::string text = engine::readTextFile(engine::sdk_log::file());
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_TRUE(nlohmann::json::accept(line)) << "line " << count << ": " << line;
  }
  EXPECT_EQ(count, written);
  EXPECT_EQ(engine::sdk_log::calls().size(), static_cast<std::size_t>(written + failed));
  EXPECT_EQ(log.count("SDK: Reports are kept in memory only"), 1);
}

}  // namespace
