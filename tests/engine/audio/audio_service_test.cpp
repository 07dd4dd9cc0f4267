// The service in a world: capture in game time, sources' lifetimes, the listener's ears.
#include "engine/audio/audio_service.h"
#include "../../support/temp_dir.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register_audio_types.h"
#include "engine/audio/wav_file.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioService;
using engine::AudioSource;

struct AudioServiceTest : ::testing::Test {
  AudioServiceTest() { engine::registerAudioTypes(); }

  AudioSource& source(const std::string& name, float seconds, bool loop = false, glm::vec3 at = glm::vec3(0.0f)) {
    auto& object = world.createObject(name);
    object.transform().setPosition(at);
    auto& s = object.addComponent<AudioSource>();
    s.clip = std::make_shared<engine::AudioClip>(
        engine::Mixer::kSampleRate,
        std::vector<float>(static_cast<std::size_t>(seconds * engine::Mixer::kSampleRate), 0.5f));
    s.loop = loop;
    return s;
  }
  void run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
  void capture() {
    std::string error;
    EXPECT_TRUE(audio().captureTo(file, error)) << error;
  }
  engine::WavData captured() {
    std::string error;
    EXPECT_TRUE(audio().finishCapture(error)) << error;
    return engine::readWav(file);
  }
  AudioService& audio() { return world.service<AudioService>(); }

  test_support::TempDir dir;
  std::filesystem::path file = dir / "mix.wav";
  engine::World world;
};

TEST_F(AudioServiceTest, ACaptureHoldsExactlyTheGameTimeThatWasStepped) {
  capture();
  run(90);       // 1.5 s at 60 frames a second: 367.5 frames of mix per step
  run(5, 0.1f);  // and 0.5 s in longer steps
  audio().ringOut(0.25);
  const engine::WavData wav = captured();
  ASSERT_TRUE(wav.ok()) << wav.error;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, engine::Mixer::kSampleRate);
  EXPECT_EQ(wav.frames(), static_cast<std::size_t>(2.25 * engine::Mixer::kSampleRate));
}

TEST_F(AudioServiceTest, ACaptureThatReachesItsLimitEndsWholeAndTheGameGoesOnUnheard) {
  std::string error;
  ASSERT_TRUE(audio().captureTo(file, error, 4 * engine::Mixer::kSampleRate)) << error;  // one second
  AudioSource& shot = source("Shot", 1.5f);
  shot.play();
  run(84);  // 1.4 s: the limit passed, the voice still going
  EXPECT_TRUE(shot.isPlaying());
  run(7);  // 1.52 s: as long as it would have played heard
  EXPECT_FALSE(shot.isPlaying());

  EXPECT_FALSE(audio().finishCapture(error));
  EXPECT_NE(error.find("reached its limit"), std::string::npos) << error;
  const engine::WavData wav = engine::readWav(file);
  ASSERT_TRUE(wav.ok()) << wav.error;
  ASSERT_EQ(wav.frames(), static_cast<std::size_t>(engine::Mixer::kSampleRate));
  EXPECT_EQ(wav.samples.back(), 16384);  // the clip at 0.5, heard to the last frame that fits
}

TEST_F(AudioServiceTest, AOneShotRingsOutAfterItsObjectGoesButALoopStopsWithIt) {
  AudioSource& shot = source("Shot", 1.0f);
  AudioSource& loop = source("Loop", 0.1f, true);
  shot.play();
  loop.play();
  loop.play();  // already playing: no second voice
  EXPECT_EQ(audio().mixer().voiceCount(), 2u);
  world.destroy(shot.object());
  loop.object().setActive(false);
  run(1);
  // The loop's clip lasts 0.1 s and one step is far shorter, so the lost voice is due to the
  // deactivation, not to the clip's end.
  EXPECT_EQ(audio().mixer().voiceCount(), 1u);
  // 61 steps in all take the one-second shot just past its end.
  run(60);
  EXPECT_EQ(audio().mixer().voiceCount(), 0u);
}

TEST_F(AudioServiceTest, SourcesPlayInGameTimeWithoutAnyOutput) {
  AudioSource& shot = source("Shot", 0.5f);
  shot.playOnAwake = true;
  // The component's creation hooks ran before playOnAwake was set, so switching the object off and
  // on gives it another chance to start.
  shot.object().setActive(false);
  shot.object().setActive(true);
  EXPECT_TRUE(shot.isPlaying());
  // 29 steps are 0.483 s, just short of the half second; 31 are 0.517 s, just beyond it.
  run(29);
  EXPECT_TRUE(shot.isPlaying());
  run(2);
  EXPECT_FALSE(shot.isPlaying());
}

TEST_F(AudioServiceTest, AListenerHearsPlacedSourcesFromItsSideAndFadingWithDistance) {
  auto& ears = world.createObject("Camera").addComponent<engine::AudioListener>();
  (void)ears;
  const struct {
    const char* where;
    glm::vec3 at;
    float spatialBlend;
    bool louderLeft, louderRight;
    float gain;  // of both ears together, against the same sound unplaced
  } cases[] = {
      {"unplaced, far right", {40, 0, 0}, 0.0f, false, false, 1.0f},
      {"right, within reach", {5, 0, 0}, 1.0f, false, true, 1.0f},
      {"left, within reach", {-5, 0, 0}, 1.0f, true, false, 1.0f},
      {"ahead, twice the reach", {0, 0, 20}, 1.0f, false, false, 0.5f},
  };
  for (const auto& c : cases) {
    capture();
    AudioSource& s = source(c.where, 0.1f, false, c.at);
    s.spatialBlend = c.spatialBlend;
    s.minDistance = 10.0f;
    s.play();
    run(1);
    const engine::WavData wav = captured();
    ASSERT_TRUE(wav.ok()) << wav.error;
    const std::size_t first = 2 * engine::Limiter::kLookAhead;  // the first frame heard
    const float left = wav.samples[first] / 32767.0f, right = wav.samples[first + 1] / 32767.0f;
    EXPECT_EQ(left > right + 0.01f, c.louderLeft) << c.where;
    EXPECT_EQ(right > left + 0.01f, c.louderRight) << c.where;
    // Equal power: the squares of the two ears add up to twice one unplaced ear's.
    EXPECT_NEAR(std::sqrt((left * left + right * right) / 2.0f), 0.5f * c.gain, 0.01f) << c.where;
    world.destroy(s.object());
    run(10);  // a one-shot rings out after its object; let it end before the next case
  }
}

}  // namespace
