// The mixer: voices end, loop, change rate, fade, obey the master volume and mute, and pile up
// under the limiter's ceiling without touching what stays below it.
#include "engine/audio/mixer.h"
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Limiter;
using engine::Mixer;

// Rises in equal steps and ends at `scale`: ramp(4) holds 0.125, 0.25, 0.375, 0.5. No two samples
// are alike and the first is not zero, so a frame dropped, repeated or shifted shows in a
// comparison.
std::shared_ptr<engine::AudioClip> ramp(int length, int rate = Mixer::kSampleRate, float scale = 0.5f) {
  std::vector<float> samples(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) samples[static_cast<std::size_t>(i)] = scale * static_cast<float>(i + 1) / length;
  return std::make_shared<engine::AudioClip>(rate, std::move(samples));
}

// Interleaved stereo: frame f has its left ear at 2 * f and its right at 2 * f + 1.
std::vector<std::int16_t> mixFrames(Mixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(2 * frames);
  mixer.mix(out);
  return out;
}

// The next `frames` frames as heard once the limiter's look-ahead has passed.
std::vector<std::int16_t> heard(Mixer& mixer, std::size_t frames) {
  // What comes out first was mixed before this call and waited in the limiter. Dropping it leaves
  // the frames mixed from this call on, while the last kLookAhead frames mixed here stay behind in
  // the limiter.
  const auto out = mixFrames(mixer, Limiter::kLookAhead + frames);
  return {out.begin() + 2 * Limiter::kLookAhead, out.end()};
}

std::int16_t pcm(float v) { return static_cast<std::int16_t>(std::lround(v * 32767.0f)); }

std::shared_ptr<engine::AudioClip> constant(float value, int length = Mixer::kSampleRate) {
  return std::make_shared<engine::AudioClip>(Mixer::kSampleRate, std::vector<float>(length, value));
}

// Starts at phase zero. With a whole number of hertz and the default length of one second, it ends
// on a full cycle and loops without a jump.
std::shared_ptr<engine::AudioClip> tone(float amplitude, float hertz, int length = Mixer::kSampleRate) {
  std::vector<float> samples(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    samples[static_cast<std::size_t>(i)] = amplitude * std::sin(6.2831853f * hertz * i / Mixer::kSampleRate);
  return std::make_shared<engine::AudioClip>(Mixer::kSampleRate, std::move(samples));
}

int loudest(const std::vector<std::int16_t>& samples) {
  int most = 0;
  // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
  for (const std::int16_t s : samples) most = std::max(most, std::abs(int{s}));
  return most;
}

TEST(Mixer, AOneShotPlaysItsSamplesInBothEarsUnchangedAndThenEnds) {
  Mixer mixer;
  const auto clip = ramp(4);
  // The last two numbers are the gains of the left and right ear, unequal here so that swapped
  // ears would fail.
  const auto voice = mixer.play({clip, 1.0f, false, 1.0f, 0.5f});
  const auto ahead = mixFrames(mixer, Limiter::kLookAhead);
  EXPECT_EQ(ahead, std::vector<std::int16_t>(2 * Limiter::kLookAhead, 0)) << "the look-ahead comes first";
  const auto out = mixFrames(mixer, 6);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(out[2 * f], pcm(clip->samples()[f])) << f;
    EXPECT_EQ(out[2 * f + 1], pcm(0.5f * clip->samples()[f])) << f;
  }
  // Index 8 is the left ear of the fifth frame, the first one past the four-sample clip.
  EXPECT_EQ(out[8], 0);
  EXPECT_FALSE(mixer.playing(voice));
}

TEST(Mixer, ALoopWrapsAroundAndPlaysUntilStopped) {
  Mixer mixer;
  const auto clip = ramp(3);
  const auto voice = mixer.play({clip, 1.0f, true});
  // Seven frames of a three-sample clip: frames 3 and 6 are both its first sample again.
  const auto out = heard(mixer, 7);
  EXPECT_EQ(out[2 * 3], out[0]);
  EXPECT_EQ(out[2 * 6], out[0]);
  EXPECT_TRUE(mixer.playing(voice));
  mixer.stop(voice);
  EXPECT_FALSE(mixer.playing(voice));
  EXPECT_EQ(heard(mixer, 2), std::vector<std::int16_t>(4, 0));
}

TEST(Mixer, TheRateAndTheClipsOwnSampleRateSetHowLongAVoiceLasts) {
  const struct {
    int clipRate;
    float pitch;
    std::size_t framesToEnd;
  } cases[] = {{Mixer::kSampleRate, 1.0f, 100}, {Mixer::kSampleRate, 2.0f, 50}, {Mixer::kSampleRate / 2, 1.0f, 200}};
  // Frames to the end are length * mixer rate / (clip rate * pitch): 100 samples last 50 frames at
  // double pitch, and 200 when the clip has half the mixer's rate.
  for (const auto& c : cases) {
    Mixer mixer;
    const auto voice = mixer.play({ramp(100, c.clipRate), c.pitch, false});
    mixer.advance(c.framesToEnd - 1);
    EXPECT_TRUE(mixer.playing(voice)) << c.clipRate << " Hz at " << c.pitch;
    mixer.advance(1);
    EXPECT_FALSE(mixer.playing(voice)) << c.clipRate << " Hz at " << c.pitch;
  }
}

// Unheard, a voice moves on in long strides; it must still end on the very frame a mixed one does.
TEST(Mixer, AnUnheardVoiceEndsOnTheFrameAMixedOneDoes) {
  const float pitches[] = {1.0f, 0.7313f, 1.37f, 3.1f, 0.0917f};
  const std::size_t strides[] = {1, 367, 735, 22050};
  for (const float pitch : pitches) {
    Mixer mixed;
    const auto clip = ramp(4099, 16000);
    const auto heardVoice = mixed.play({clip, pitch, false});
    std::size_t end = 0;
    // Mixing one frame at a time makes `end` the exact frame count at which the voice is gone.
    while (mixed.playing(heardVoice)) {
      mixFrames(mixed, 1);
      ++end;
    }
    for (const std::size_t stride : strides) {
      Mixer unheard;
      const auto voice = unheard.play({clip, pitch, false});
      // A fade under way must not shift the end.
      unheard.fade(voice, 0.2f, 0.05);
      // Whole strides and then the remainder stop one frame short of `end`. With end 1000 and
      // stride 367, two strides and 265 more make 999.
      for (std::size_t done = 0; done + stride < end; done += stride) unheard.advance(stride);
      unheard.advance((end - 1) % stride);
      EXPECT_TRUE(unheard.playing(voice)) << "pitch " << pitch << ", stride " << stride;
      unheard.advance(1);
      EXPECT_FALSE(unheard.playing(voice)) << "pitch " << pitch << ", stride " << stride;
    }
  }
}

TEST(Mixer, AnUnheardLoopGoesOnFromWhereAMixedOneWould) {
  for (const float pitch : {1.0f, 0.7313f, 1.37f, 3.1f}) {
    Mixer mixed, unheard;
    const auto clip = ramp(1237, 16000);
    const auto a = mixed.play({clip, pitch, true});
    const auto b = unheard.play({clip, pitch, true});
    mixed.fade(a, 0.3f, 0.2);
    unheard.fade(b, 0.3f, 0.2);
    // Twelve strides are 8,820 frames, enough for the clip to wrap several times and for the fade,
    // 4,410 frames long, to finish halfway through.
    for (int stride = 0; stride < 12; ++stride) {
      mixFrames(mixed, 735);
      unheard.advance(735);
    }
    EXPECT_EQ(heard(unheard, 900), heard(mixed, 900)) << "pitch " << pitch;
  }
}

TEST(Mixer, MasterVolumeScalesAndMuteSilencesAtOnce) {
  Mixer mixer;
  mixer.setMasterVolume(0.5f);
  mixer.play({constant(0.8f), 1.0f, true});
  EXPECT_EQ(heard(mixer, 1)[0], pcm(0.4f));
  mixer.setMuted(true);
  // Uses mixFrames, since heard() would throw away the very frames that must already be silent.
  EXPECT_EQ(mixFrames(mixer, 4), std::vector<std::int16_t>(8, 0)) << "nor is what the limiter still holds heard";
  mixer.setMasterVolume(7.0f);
  EXPECT_EQ(mixer.masterVolume(), 1.0f);
}

TEST(Mixer, LoudSoundsPiledUpStayUnderTheCeilingAndQuietOnesPassUnchanged) {
  const int ceiling = pcm(Limiter::kCeiling);
  const struct {
    const char* what;
    std::vector<engine::VoiceStart> voices;
    bool limited;
  } cases[] = {
      {"two full-scale levels", {{constant(1.0f), 1.0f, true}, {constant(1.0f), 1.0f, true}}, true},
      {"four loud tones, one only in the right ear",
       {{tone(0.9f, 220.0f), 1.0f, true},
        {tone(0.9f, 330.0f), 1.0f, true},
        {tone(0.7f, 1250.0f), 1.0f, true},
        {tone(0.9f, 90.0f), 1.0f, true, 0.0f, 1.0f}},
       true},
      {"a click over a tone", {{tone(0.6f, 440.0f), 1.0f, true}, {constant(0.9f, 30), 1.0f, false}}, true},
      {"a quiet tone", {{tone(0.3f, 440.0f), 1.0f, true}}, false},
      {"a level at the ceiling itself", {{constant(Limiter::kCeiling), 1.0f, true}}, false},
  };
  for (const auto& c : cases) {
    Mixer mixer;
    std::vector<engine::VoiceId> voices;
    for (const auto& v : c.voices) voices.push_back(mixer.play(v));
    const auto out = heard(mixer, Mixer::kSampleRate / 2);
    EXPECT_LE(loudest(out), ceiling) << c.what;
    if (c.limited) {
      // One step of slack for rounding to 16 bits.
      EXPECT_GE(loudest(out), ceiling - 1) << c.what << ": pulled down to the ceiling, no further";
      continue;
    }
    // Unlimited, the one voice comes out as its samples, bit for bit.
    std::vector<std::int16_t> expected;
    // At pitch 1 and the mixer's own rate, frame f is sample f of the clip.
    const auto& samples = c.voices.front().clip->samples();
    for (std::size_t f = 0; f < out.size() / 2; ++f)
      for (int ear = 0; ear < 2; ++ear) expected.push_back(pcm(samples[f % samples.size()]));
    EXPECT_EQ(out, expected) << c.what;
  }
}

TEST(Mixer, OnceALoudPassageHasBeenReleasedTheMixIsUntouchedAgain) {
  Mixer mixer;
  const auto quiet = tone(0.3f, 440.0f);
  mixer.play({quiet, 1.0f, true});
  const auto burst = mixer.play({constant(1.5f, 2000), 1.0f, false});
  ASSERT_NE(burst, 0u);
  const auto loud = heard(mixer, 2 * Mixer::kSampleRate);  // the burst and the release after it
  ASSERT_LE(loudest(loud), pcm(Limiter::kCeiling));
  // heard() left the output kLookAhead behind the input, so the next frame out is input frame 2 *
  // kSampleRate. That is two full turns of the one-second tone, back at its sample 0.
  const auto out = mixFrames(mixer, 100);
  for (std::size_t f = 0; f < 100; ++f) ASSERT_EQ(out[2 * f], pcm(quiet->samples()[f])) << f;
}

TEST(Mixer, AFadeGlidesAVoiceToItsGainAndStaysThere) {
  Mixer mixer;
  const auto voice = mixer.play({constant(0.5f), 1.0f, true});
  heard(mixer, 10);
  mixer.fade(voice, 0.25f, 0.1);  // 2,205 frames
  const auto glide = mixFrames(mixer, 2205);
  // Not strictly falling: the first frames out predate the fade, and neighbouring steps can round
  // to the same value.
  for (std::size_t f = 1; f < 2205; ++f) ASSERT_LE(glide[2 * f], glide[2 * f - 2]) << f;
  EXPECT_EQ(heard(mixer, 100), std::vector<std::int16_t>(200, pcm(0.125f)));
  mixer.fade(voice, 0.0f, 0.0);
  EXPECT_EQ(heard(mixer, 10), std::vector<std::int16_t>(20, 0)) << "faded out is silence";
  // A voice at gain 0 goes on playing, so a later fade can bring it back.
  mixer.fade(voice, 1.0f, 0.0);
  EXPECT_EQ(heard(mixer, 10), std::vector<std::int16_t>(20, pcm(0.5f)));
  EXPECT_TRUE(mixer.playing(voice));
}

TEST(Mixer, NothingToPlayStartsNoVoice) {
  Mixer mixer;
  // Id 0 stands for no voice. A null clip, a clip without samples and a pitch of zero, which would
  // never reach the clip's end, are each turned down.
  EXPECT_EQ(mixer.play({nullptr}), 0u);
  EXPECT_EQ(mixer.play({std::make_shared<engine::AudioClip>()}), 0u);
  EXPECT_EQ(mixer.play({ramp(4), 0.0f}), 0u);
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
