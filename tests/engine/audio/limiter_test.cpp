// The limiter on its own, fed levels whose gain can be read back: it comes down over the
// look-ahead before a peak, holds the ceiling, releases slowly; its shortcuts (a block with
// nothing to limit, silence skipped) give the bits of the frame by frame path.
#include "engine/audio/limiter.h"
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Limiter;
constexpr std::size_t kAhead = Limiter::kLookAhead;

// Interleaved stereo holding `level` in both ears for each of `frames`.
std::vector<float> level(float value, std::size_t frames) { return std::vector<float>(2 * frames, value); }

std::vector<float> joined(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST(Limiter, TheGainGlidesDownBeforeAPeakHoldsTheCeilingAndReleasesSlowly) {
  const std::size_t before = 1000, loudFor = 2000, after = 2 * engine::Mixer::kSampleRate;
  const std::vector<float> in = joined({level(0.5f, before), level(2.0f, loudFor), level(0.5f, after)});
  std::vector<float> out = joined({in, level(0.0f, kAhead)});
  Limiter limiter;
  limiter.process(out);
  // The gain on input frame f: its output leaves kAhead frames later.
  const auto gain = [&](std::size_t f) { return out[2 * (f + kAhead)] / in[2 * f]; };

  for (std::size_t f = 0; f + kAhead < before; ++f) ASSERT_EQ(gain(f), 1.0f) << f;
  const float needed = Limiter::kCeiling / 2.0f;
  const float stepOfTheAttack = (1.0f - needed) / static_cast<float>(kAhead);
  for (std::size_t f = before - kAhead; f < before; ++f) {
    EXPECT_LT(gain(f), gain(f - 1)) << f << ": coming down ahead of the peak";
    EXPECT_LE(gain(f - 1) - gain(f), stepOfTheAttack * 1.01f) << f << ": in even steps, not at once";
  }
  for (std::size_t f = before; f < before + loudFor; ++f) ASSERT_NEAR(out[2 * (f + kAhead)], Limiter::kCeiling, 1e-5f);
  for (std::size_t f = 0; f < out.size(); ++f) ASSERT_LE(out[f], Limiter::kCeiling) << f;

  const std::size_t end = before + loudFor;
  for (std::size_t f = end + 1; f < in.size() / 2; ++f) ASSERT_GE(gain(f), gain(f - 1)) << f;
  // 150 ms after the hold ends, about a third of the reduction is left; two seconds on, none.
  const std::size_t releasedFor = static_cast<std::size_t>(0.15 * engine::Mixer::kSampleRate);
  const float left = (1.0f - gain(end + 2 * kAhead + releasedFor)) / (1.0f - needed);
  EXPECT_NEAR(left, std::exp(-1.0f), 0.05f);
  EXPECT_EQ(gain(in.size() / 2 - 1), 1.0f);
}

TEST(Limiter, SkippingSilenceOnceDrainedGivesWhatProcessingItGives) {
  const std::vector<float> burst = joined({level(3.0f, 300), level(-0.4f, 300)});
  // Quiet first: what follows the silence shows whether the burst's reduction was let go.
  const std::vector<float> next = joined({level(0.5f, 300), burst});
  Limiter processed, skipped;
  std::vector<float> literal = joined({burst, level(0.0f, 5000), next});
  processed.process(literal);

  std::vector<float> heard = burst;
  skipped.process(heard);
  while (!skipped.drained()) {
    std::vector<float> frame = level(0.0f, 1);
    skipped.process(frame);
    heard.insert(heard.end(), frame.begin(), frame.end());
    ASSERT_LT(heard.size(), literal.size() / 2) << "never drained";
  }
  EXPECT_EQ(heard, std::vector<float>(literal.begin(), literal.begin() + static_cast<std::ptrdiff_t>(heard.size())));
  std::vector<float> second = next;
  skipped.process(second);
  EXPECT_EQ(second, std::vector<float>(literal.end() - static_cast<std::ptrdiff_t>(second.size()), literal.end()));
}

TEST(Limiter, BlocksOfAnyLengthGiveTheBitsOfFrameByFrame) {
  std::vector<float> in;
  for (int f = 0; f < 6000; ++f) {
    const float loudness = f < 1000 ? 0.3f : f < 1500 ? 1.8f : f < 3000 ? 0.5f : f < 3500 ? 0.0f : 0.7f;
    const float wave = loudness * std::sin(0.07f * static_cast<float>(f));
    in.insert(in.end(), {wave, -0.5f * wave});
  }
  Limiter frameByFrame;
  std::vector<float> expected;
  for (std::size_t i = 0; i < in.size(); i += 2) {
    std::vector<float> frame(in.begin() + static_cast<std::ptrdiff_t>(i),
                             in.begin() + static_cast<std::ptrdiff_t>(i + 2));
    frameByFrame.process(frame);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  for (const std::size_t block : {std::size_t{367}, std::size_t{1024}, kAhead / 2}) {
    Limiter limiter;
    std::vector<float> out = in;
    for (std::size_t at = 0; at < out.size(); at += 2 * block)
      limiter.process(std::span(out).subspan(at, std::min(2 * block, out.size() - at)));
    EXPECT_EQ(out, expected) << "blocks of " << block << " frames";
  }
}

}  // namespace
