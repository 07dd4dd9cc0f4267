// The headless host with no scene named: it starts the boot scene, as the window and
// screenshot hosts do, and what --audio-out writes is the game's own sound.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "engine/audio/wav_file.h"
#include "run_game.h"

#include <algorithm>
#include <string>

namespace {

TEST(HeadlessHost, WithoutASceneItBootsTheGameAndItsSoundIsHeard) {
  const test_support::TempDir dir;
  const std::string wav = (dir / "boot.wav").string();
  const auto run = test_support::RunGame("--headless --strict --frames 150 --data-dir '" + dir.path().string() +
                                         "' --audio-out '" + wav + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("scene Boot: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("; scene Level1; "), std::string::npos) << "the boot scene opens the saved level\n"
                                                                    << run.output;
  const engine::WavData sound = engine::readWav(wav);
  ASSERT_TRUE(sound.ok()) << sound.error;
  EXPECT_TRUE(std::any_of(sound.samples.begin(), sound.samples.end(), [](std::int16_t s) { return s != 0; }))
      << "the level's music";
}

}  // namespace
