// The mixer: voices end, loop, change rate, obey the master volume and mute, and clip.
#include "engine/audio/mixer.h"
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Mixer;

// Feeds small generated clips to a mixer and compares the 16-bit stereo frames it returns with
// values worked out from the clips. Playing a clip hands back a voice number, mixing or advancing
// moves that voice on, and the number then tells whether it still plays. Time passes only through
// those calls, so ends and loop points can be checked to the exact frame.
std::shared_ptr<engine::AudioClip> ramp(int length, int rate = Mixer::kSampleRate, float scale = 0.5f) {
  std::vector<float> samples(static_cast<std::size_t>(length));
  // Starts at i + 1, so no sample is zero and all differ: a length of 4 gives 0.125, 0.25, 0.375
  // and 0.5. A wrong or missing sample then shows.
  for (int i = 0; i < length; ++i) samples[static_cast<std::size_t>(i)] = scale * static_cast<float>(i + 1) / length;
  return std::make_shared<engine::AudioClip>(rate, std::move(samples));
}

// Two values per frame, left then right, so frame f begins at 2 * f. The buffer's size decides how
// far the voices move.
std::vector<std::int16_t> mixFrames(Mixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  mixer.mix(out);
  return out;
}

// Rounds to the nearest step instead of cutting off: 0.125 gives 4095.875 and so 4096.
std::int16_t pcm(float v) { return static_cast<std::int16_t>(std::lround(v * 32767.0f)); }

TEST(Mixer, AOneShotPlaysItsSamplesInBothEarsAndThenEnds) {
  Mixer mixer;
  const auto clip = ramp(4);
  const auto voice = mixer.play({clip, 1.0f, false, 1.0f, 0.5f});
  const auto out = mixFrames(mixer, 6);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(out[2 * f], pcm(clip->samples()[f])) << f;
    EXPECT_EQ(out[2 * f + 1], pcm(0.5f * clip->samples()[f])) << f;
  }
  // Index 8 is the left ear of frame 4, the first after the four samples.
  EXPECT_EQ(out[8], 0);
  EXPECT_FALSE(mixer.playing(voice));
}

TEST(Mixer, ALoopWrapsAroundAndPlaysUntilStopped) {
  Mixer mixer;
  const auto clip = ramp(3);
  const auto voice = mixer.play({clip, 1.0f, true});
  const auto out = mixFrames(mixer, 7);
  // With three samples, frames 3 and 6 are the first sample again.
  EXPECT_EQ(out[2 * 3], out[0]);
  EXPECT_EQ(out[2 * 6], out[0]);
  EXPECT_TRUE(mixer.playing(voice));
  mixer.stop(voice);
  EXPECT_FALSE(mixer.playing(voice));
  // Stopping works at once: two frames are four zeros.
  EXPECT_EQ(mixFrames(mixer, 2), std::vector<std::int16_t>(4, 0));
}

TEST(Mixer, TheRateAndTheClipsOwnSampleRateSetHowLongAVoiceLasts) {
  const struct {
    int clipRate;
    float pitch;
    // Output frames until the end: 100 samples at double pitch take 50, and at half the mixer's
    // rate 200.
    std::size_t framesToEnd;
  } cases[] = {{Mixer::kSampleRate, 1.0f, 100}, {Mixer::kSampleRate, 2.0f, 50}, {Mixer::kSampleRate / 2, 1.0f, 200}};
  for (const auto& c : cases) {
    Mixer mixer;
    const auto voice = mixer.play({ramp(100, c.clipRate), c.pitch, false});
    // Stops one frame short, so an end that comes a frame early or late fails one of the two
    // checks.
    mixer.advance(c.framesToEnd - 1);
    EXPECT_TRUE(mixer.playing(voice)) << c.clipRate << " Hz at " << c.pitch;
    mixer.advance(1);
    EXPECT_FALSE(mixer.playing(voice)) << c.clipRate << " Hz at " << c.pitch;
  }
}

TEST(Mixer, MasterVolumeScalesMuteSilencesAndLoudSumsClip) {
  Mixer mixer;
  // A constant looping clip gives the same value in any frame and cannot run out during the test.
  const auto full = std::make_shared<engine::AudioClip>(Mixer::kSampleRate, std::vector<float>(8, 0.8f));
  mixer.setMasterVolume(0.5f);
  mixer.play({full, 1.0f, true});
  EXPECT_EQ(mixFrames(mixer, 1)[0], pcm(0.4f));
  mixer.setMuted(true);
  EXPECT_EQ(mixFrames(mixer, 4), std::vector<std::int16_t>(8, 0));
  mixer.setMuted(false);
  mixer.setMasterVolume(1.0f);
  mixer.play({full, 1.0f, true});  // 0.8 + 0.8 is beyond full scale
  // The first voice still loops, so the sum is 1.6; it is held at the top value rather than
  // wrapping to a negative one.
  EXPECT_EQ(mixFrames(mixer, 1)[0], 32767);
  mixer.setMasterVolume(7.0f);
  EXPECT_EQ(mixer.masterVolume(), 1.0f);
}

// Zero is the answer for no voice. A missing clip, an empty one and a rate of zero, which would
// never reach the end, all get it.
TEST(Mixer, NothingToPlayStartsNoVoice) {
  Mixer mixer;
  EXPECT_EQ(mixer.play({nullptr}), 0u);
  EXPECT_EQ(mixer.play({std::make_shared<engine::AudioClip>()}), 0u);
  EXPECT_EQ(mixer.play({ramp(4), 0.0f}), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
