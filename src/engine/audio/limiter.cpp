// Each frame needs the ceiling over its peak as its gain. That need is held as the least
// over the look-ahead window, released towards 1 over 150 ms, and averaged over the window:
// the gain glides down in time for every peak, and no average can pass the peak's own need.
#include "engine/audio/limiter.h"

#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {
namespace {

constexpr double kReleaseSeconds = 0.15;
const float kRelease = static_cast<float>(std::exp(-1.0 / (kReleaseSeconds * Mixer::kSampleRate)));
// A reduction this small is none, so the release ends and a quiet mix passes bit for bit.
constexpr float kNoReduction = 1e-5f;

// The reduction (1 less the gain) is what decays: a gain near 1 has too few bits to.
float released(float reduction) {
  const float next = reduction * kRelease;
  return next < kNoReduction ? 0.0f : next;
}

}  // namespace

void Limiter::process(std::span<float> stereo) {
  if (unreduced() && peakOf(stereo) <= kCeiling) {
    delayOnly(stereo);
    return;
  }
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const float left = stereo[i], right = stereo[i + 1];
    const float peak = std::max(std::abs(left), std::abs(right));
    const float gain = nextGain(peak > kCeiling ? kCeiling / peak : 1.0f);
    float* held = &delay_[2 * delayAt_];
    stereo[i] = held[0] * gain;
    stereo[i + 1] = held[1] * gain;
    held[0] = left;
    held[1] = right;
    if (++delayAt_ == kLookAhead) delayAt_ = 0;
    if (peak != 0.0f)
      quietFrames_ = 0;
    else if (quietFrames_ < kDrained && ++quietFrames_ == kDrained)
      forgetReduction();
  }
}

float Limiter::peakOf(std::span<const float> stereo) {
  float peak = 0.0f;
  for (const float s : stereo) peak = std::max(peak, std::abs(s));
  return peak;
}

// What the frame by frame path does with a gain of 1 throughout, whose windows, all at 1,
// it leaves as they are: the same bits, at the cost of a copy.
void Limiter::delayOnly(std::span<float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  const auto silentFrame = [&](std::size_t f) { return stereo[2 * f] == 0.0f && stereo[2 * f + 1] == 0.0f; };
  std::size_t silentAtEnd = 0;
  while (silentAtEnd < frames && silentFrame(frames - 1 - silentAtEnd)) ++silentAtEnd;
  quietFrames_ = std::min(silentAtEnd == frames ? quietFrames_ + frames : silentAtEnd, kDrained);
  for (std::size_t f = 0; f < frames; ++f) {
    std::swap(stereo[2 * f], delay_[2 * delayAt_]);
    std::swap(stereo[2 * f + 1], delay_[2 * delayAt_ + 1]);
    if (++delayAt_ == kLookAhead) delayAt_ = 0;
  }
}

float Limiter::nextGain(float needed) {
  reduction_ = std::max(1.0f - heldNeed(needed), released(reduction_));
  gains_[windowAt_] = 1.0f - reduction_;
  sinceReduced_ = reduction_ > 0.0f ? 0 : std::min(sinceReduced_ + 1, kWindow);
  if (++windowAt_ == kWindow) windowAt_ = 0;
  return smoothed();
}

float Limiter::heldNeed(float needed) {
  needs_[windowAt_] = needed;
  sinceNeed_ = needed < 1.0f ? 0 : std::min(sinceNeed_ + 1, kWindow);
  return sinceNeed_ < kWindow ? *std::min_element(needs_.begin(), needs_.end()) : 1.0f;
}

// Summed oldest first, so the rounding depends on the gains alone, not on where the ring stands.
float Limiter::smoothed() const {
  if (sinceReduced_ >= kWindow) return 1.0f;
  const auto oldest = gains_.begin() + static_cast<std::ptrdiff_t>(windowAt_);
  const float older = std::accumulate(oldest, gains_.end(), 0.0f);
  return std::accumulate(gains_.begin(), oldest, older) / static_cast<float>(kWindow);
}

// After this much silence there is nothing left to release from; starting afresh makes
// skipping the silence the same as processing it.
void Limiter::forgetReduction() {
  needs_.fill(1.0f);
  gains_.fill(1.0f);
  reduction_ = 0.0f;
  sinceNeed_ = sinceReduced_ = kWindow;
}

}  // namespace engine
