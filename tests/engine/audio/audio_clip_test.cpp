// A clip's WAV file as content names it: a last stereo frame cut short is dropped, and a file
// outside the assets folder or one that never ends is refused like any other asset file.
#include "engine/audio/audio_clip.h"
#include "engine/audio/register_audio_types.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

#include "../../support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class AudioClipFile : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::registerAudioTypes();
    std::filesystem::create_directories(assets / "Audio");
  }

  // A clip asset naming `file`, loaded by a world on the assets folder.
  std::shared_ptr<engine::AudioClip> load(const std::string& file) {
    std::ofstream(assets / "Audio" / "Clip.json") << R"({"type": "AudioClip", "fields": {"file": ")" << file << "\"}}";
    engine::World world(assets.path());
    return world.assets().load<engine::AudioClip>("Audio/Clip");
  }

  test_support::TempDir assets;
};

TEST_F(AudioClipFile, AStereoFileWithAnOddSampleCountDropsTheHalfFrame) {
  std::vector<std::uint8_t> bytes =
      engine::encodeWav(22050, 2, std::vector<std::int16_t>{16384, 0, -16384, -16384, 8192, 8192});
  bytes.resize(bytes.size() - 2);  // the last right sample cut off, the sizes saying so
  bytes[4] -= 2;
  bytes[40] -= 2;
  const engine::WavData wav = engine::decodeWav(bytes);
  ASSERT_TRUE(wav.ok()) << wav.error;
  EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{16384, 0, -16384, -16384}));

  writeBytes(assets / "Audio" / "Odd.wav", bytes);
  engine::LogCapture log;
  const auto clip = load("Audio/Odd.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), (std::vector<float>{0.25f, -0.5f}));
  EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty());
}

TEST_F(AudioClipFile, AFileOutsideTheAssetsOrNotARegularFileIsRefusedAndTheClipIsSilent) {
  const test_support::TempDir outside;
  writeBytes(outside / "Loud.wav", engine::encodeWav(22050, 1, std::vector<std::int16_t>(100, 30000)));
  const std::filesystem::path relative = std::filesystem::relative(outside / "Loud.wav", assets.path());
  std::filesystem::create_symlink("/dev/zero", assets / "Audio" / "Zero.wav");
  const std::pair<std::string, const char*> cases[] = {
      {relative.generic_string(), "not a path inside the assets folder"},
      {"/dev/zero", "not a path inside the assets folder"},
      {"Audio/Zero.wav", "not a regular file (a device)"},
  };
  for (const auto& [file, why] : cases) {
    engine::LogCapture log;
    const auto clip = load(file);
    ASSERT_TRUE(clip) << file;
    EXPECT_TRUE(clip->samples().empty()) << file;
    ASSERT_EQ(log.texts(engine::LogLevel::Error).size(), 1u) << file;
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find("file '" + file + "': "), std::string::npos);
    EXPECT_NE(log.texts(engine::LogLevel::Error)[0].find(why), std::string::npos)
        << log.texts(engine::LogLevel::Error)[0];
  }
}

}  // namespace
