// The software mixer: voices (a clip at a rate, a gain per ear, one-shot or looping) summed,
// limited and turned into 16-bit stereo frames. The same mix feeds a device and a WAV file, so
// what a test measures is what a player hears.
#pragma once

#include "engine/audio/limiter.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class AudioClip;

using VoiceId = std::uint32_t;  // 0: none

struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;
  float rate = 1.0f;  // pitch: 2 plays an octave up and twice as fast
  bool loop = false;
  float left = 1.0f;  // gains, volume and position included
  float right = 1.0f;
};

class Mixer {
 public:
  static constexpr int kSampleRate = 22050;

  VoiceId play(VoiceStart start);
  void stop(VoiceId id);
  bool playing(VoiceId id) const;
  void setGains(VoiceId id, float left, float right);
  // Glides the voice's fade, a gain on top of its two, to `gain` over `seconds` of mix.
  void fade(VoiceId id, float gain, double seconds);
  std::size_t voiceCount() const { return voices_.size(); }

  // Master volume in [0, 1]; muted, the mix is exact silence whatever the volume.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

  // Fills `stereo` (left, right, left...) with the next frames and moves every voice on. The
  // mix goes through the limiter, so it comes Limiter::kLookAhead frames late and never
  // louder than Limiter::kCeiling.
  void mix(std::span<std::int16_t> stereo);
  // Moves every voice on by `frames` without producing sound (nobody listens).
  void advance(std::size_t frames);

 private:
  struct Voice {
    VoiceId id = 0;
    VoiceStart start;
    double position = 0.0;  // in clip samples
    double step = 1.0;      // clip samples per output frame
    float fade = 1.0f;
    float fadeTarget = 1.0f;
    float fadeStep = 0.0f;
    std::size_t fadeFrames = 0;  // left of the glide
  };

  Voice* find(VoiceId id);
  static void stepFade(Voice& voice);
  // Adds `frames` frames of one voice to `out`; false once it ended.
  bool render(Voice& voice, std::span<float> out, std::size_t frames);
  // Moves one voice on by `frames` as render would, without a sound; false once it ended.
  static bool skip(Voice& voice, std::size_t frames);
  static std::size_t framesClearOfEnd(const Voice& voice, double length);

  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  Limiter limiter_;
  VoiceId nextId_ = 1;
  float master_ = 1.0f;
  bool muted_ = false;
};

}  // namespace engine
