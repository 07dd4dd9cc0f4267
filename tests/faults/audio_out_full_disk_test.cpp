// --audio-out on a disk that fills up: the run says so and exits 1, and the file left behind
// agrees with its header (cut back to the last whole piece); on a disk already full nothing
// plays and no file is left.
#include "../support/temp_dir.h"
#include "../support/wav_header.h"
#include "app/headless_host.h"
#include "app/host_options.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/storage/data_dir.h"
#include "small_disk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

using ::testing::HasSubstr;

class AudioOutOnAFullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk_.mounted()) GTEST_SKIP() << disk_.whyNot();
    engine::log::setConsoleEnabled(false);
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  // The first level played by the bot, its sound going to the small disk.
  int play() {
    HostOptions options;
    options.headless = options.autoplay = true;
    options.levels = 1;
    options.dataDir = data_.path().string();
    options.audioOut = wav().string();
    return runHeadless(options, report_);
  }
  std::filesystem::path wav() const { return disk_.path() / "level1.wav"; }

  test_support::TempDir mountPoint_;
  test_support::TempDir data_;
  // A level's sound is about 2 MB: it fills this one a tenth of the way through.
  test_support::SmallDisk disk_{mountPoint_.path() / "disk", 256 * 1024};
  std::ostringstream report_;
};

TEST_F(AudioOutOnAFullDisk, TheFileIsCutBackToWhatItsHeaderSaysAndTheRunFails) {
  engine::LogCapture log;
  EXPECT_EQ(play(), 1);
  EXPECT_THAT(report_.str(), HasSubstr("level 0: won"));  // the game itself went on
  const std::vector<std::string> errors = log.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
  EXPECT_THAT(errors[0], HasSubstr("HOST: --audio-out: STORAGE: Cannot write '" + wav().string()));
  EXPECT_THAT(errors[0], HasSubstr("No space left on device"));
  EXPECT_THAT(errors[0], HasSubstr("the file is cut back to the"));

  EXPECT_EQ(test_support::wavHeaderDisagreement(wav()), "");
  const engine::WavData sound = engine::readWav(wav());
  ASSERT_TRUE(sound.ok()) << sound.error;
  EXPECT_GT(sound.frames(), 0u);
}

TEST_F(AudioOutOnAFullDisk, ADiskFullFromTheStartStopsTheRunBeforeItPlaysAndLeavesNoFile) {
  disk_.fill();
  engine::LogCapture log;
  EXPECT_EQ(play(), 1);
  EXPECT_EQ(report_.str(), "");
  ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_THAT(log.texts(engine::LogLevel::Error)[0], HasSubstr("No space left on device"));
  EXPECT_FALSE(std::filesystem::exists(wav()));
}

}  // namespace
