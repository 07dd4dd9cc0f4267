// A sound as an asset: {"type": "AudioClip", "fields": {"file": "Audio/Click.wav"}}, a WAV
// file by its path under the assets root of the store that loads it (held to the limits of
// every file content names), kept as mono samples in [-1, 1].
#pragma once

#include "engine/core/asset.h"

#include <string>
#include <vector>

namespace engine {

class AudioClip : public Asset {
 public:
  AudioClip() = default;
  AudioClip(int sampleRate, std::vector<float> samples)
      : sampleRate_(sampleRate), frames_(samples.size()), samples_(std::move(samples)) {}

  int sampleRate() const { return sampleRate_; }
  // The file is decoded at the first call: a game that hears nothing (headless, without
  // --audio-out) keeps its sounds as the files' few bytes and never decodes them.
  const std::vector<float>& samples() const;
  std::size_t frameCount() const { return frames_; }
  double seconds() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

  // A file that cannot be read leaves the clip empty, with an error line: it plays as silence.
  // A last stereo frame cut short is dropped.
  void onLoaded(const AssetStore&) override;
  static void reflect(Fields<AudioClip>& f);

 private:
  std::string file_;
  int sampleRate_ = 0;
  std::size_t frames_ = 0;
  mutable std::string encoded_;  // the checked file, until samples() decodes it
  mutable std::vector<float> samples_;
};

}  // namespace engine
