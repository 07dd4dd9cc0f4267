// The master bus's peak limiter: sounds that pile up are pulled under the ceiling instead of
// clipping; a mix that stays below it passes unchanged, only later by the look-ahead.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace engine {

class Limiter {
 public:
  static constexpr float kCeiling = 0.8912509f;  // -1 dB below full scale
  // 2 ms at 22,050 Hz: the gain comes down over this long before a peak leaves.
  static constexpr std::size_t kLookAhead = 44;

  // Limits interleaved stereo in place; every frame comes out kLookAhead frames later.
  void process(std::span<float> stereo);
  // Every frame still held is silent and the gain is back at 1: silence in, silence out,
  // with nothing to process.
  bool drained() const { return quietFrames_ >= kDrained; }

 private:
  static constexpr std::size_t kWindow = kLookAhead + 1;
  // Silent long enough that neither the delay line nor the window holds anything but silence.
  static constexpr std::size_t kDrained = 2 * kWindow;

  static constexpr std::array<float, kWindow> filled(float v) {
    std::array<float, kWindow> a{};
    a.fill(v);
    return a;
  }

  // Nothing held in either window is below 1: a block under the ceiling only passes through.
  bool unreduced() const { return sinceNeed_ >= kWindow && sinceReduced_ >= kWindow; }
  static float peakOf(std::span<const float> stereo);
  void delayOnly(std::span<float> stereo);
  float nextGain(float needed);
  float heldNeed(float needed);
  float smoothed() const;
  void forgetReduction();

  std::array<float, 2 * kLookAhead> delay_{};
  std::size_t delayAt_ = 0;
  std::array<float, kWindow> needs_ = filled(1.0f);  // the gain each frame of the window needs
  std::array<float, kWindow> gains_ = filled(1.0f);  // the released gain of each frame
  std::size_t windowAt_ = 0;
  float reduction_ = 0.0f;              // 1 less the released gain
  std::size_t sinceNeed_ = kWindow;     // frames since one needed less than 1
  std::size_t sinceReduced_ = kWindow;  // frames since a released gain below 1
  std::size_t quietFrames_ = kDrained;
};

}  // namespace engine
