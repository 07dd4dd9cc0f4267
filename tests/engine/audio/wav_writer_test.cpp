// The streamed WAV: on disk as it grows with a header that agrees, whole at its size limit,
// and a file that cannot be written refused before any sound is made.
#include "engine/audio/wav_writer.h"
#include "engine/audio/wav_file.h"
#include "engine/storage/platform_error.h"

#include "../../support/temp_dir.h"
#include "../../support/wav_header.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::WavWriter;
using ::testing::HasSubstr;

std::vector<std::int16_t> ramp(std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  for (std::size_t i = 0; i < samples; ++i) out[i] = static_cast<std::int16_t>(i * 7);
  return out;
}

TEST(WavWriter, TheSoundIsOnDiskAsItGrowsWithAHeaderThatAgrees) {
  const test_support::TempDir dir;
  const std::vector<std::int16_t> second = ramp(2 * 22050);
  WavWriter writer(dir / "run.wav", 22050, 2);
  EXPECT_EQ(test_support::wavHeaderDisagreement(dir / "run.wav"), "");  // an empty sound, before anything is written
  for (int i = 0; i < 3; ++i) writer.write(second);
  // A second of stereo is 88 KB, more than a piece: all three are in the file before it closes.
  EXPECT_EQ(std::filesystem::file_size(dir / "run.wav"), engine::kWavHeaderBytes + 3 * second.size() * 2);
  EXPECT_EQ(test_support::wavHeaderDisagreement(dir / "run.wav"), "");

  std::string error;
  EXPECT_TRUE(writer.finish(error)) << error;
  EXPECT_EQ(test_support::wavHeaderDisagreement(dir / "run.wav"), "");
  const engine::WavData wav = engine::readWav(dir / "run.wav");
  ASSERT_TRUE(wav.ok()) << wav.error;
  ASSERT_EQ(wav.samples.size(), 3 * second.size());
  EXPECT_TRUE(std::equal(second.begin(), second.end(), wav.samples.begin() + 2 * second.size()));
}

TEST(WavWriter, AtItsLimitTheFileStopsWholeAndSaysSo) {
  const test_support::TempDir dir;
  WavWriter writer(dir / "long.wav", 22050, 2, 1002);  // 250 frames and half of one more
  writer.write(ramp(2 * 200));
  EXPECT_EQ(writer.state(), WavWriter::State::Writing);
  writer.write(ramp(2 * 200));
  EXPECT_EQ(writer.state(), WavWriter::State::Full);
  writer.write(ramp(2 * 200));  // nothing more goes in

  std::string error;
  EXPECT_FALSE(writer.finish(error));
  EXPECT_THAT(error, HasSubstr("reached its limit of 1000 bytes"));
  EXPECT_THAT(error, HasSubstr("the file holds that much, whole"));
  EXPECT_EQ(test_support::wavHeaderDisagreement(dir / "long.wav"), "");
  const engine::WavData wav = engine::readWav(dir / "long.wav");
  ASSERT_TRUE(wav.ok()) << wav.error;
  EXPECT_EQ(wav.frames(), 250u);
  // The format's own limit is what RIFF's 32-bit sizes allow, in whole stereo frames.
  EXPECT_EQ(WavWriter::kFormatMaxDataBytes + engine::kWavHeaderBytes - 8, 0xFFFFFFFFull);
}

TEST(WavWriter, AFileThatCannotBeWrittenIsRefusedAtOnce) {
  const test_support::TempDir dir;
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "pipe.wav").c_str(), 0600), 0);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir / "missing" / "run.wav", "No such file or directory"},
      {dir / "folder", "Is a directory"},
      {dir / "pipe.wav", "No such device or address"},  // no reader: refused, not waited on
      {"/dev/null", "not a regular file (a device)"},
  };
  for (const auto& [file, why] : cases) {
    try {
      WavWriter writer(file, 22050, 2);
      ADD_FAILURE() << file << " was opened";
    } catch (const engine::PlatformError& e) {
      EXPECT_THAT(e.what(), HasSubstr(why)) << file;
      EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
  }
}

}  // namespace
