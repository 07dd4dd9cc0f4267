// An output that writes the mix to a WAV file in game time: the frames of each step are the
// step's length of sound, so a run with a fixed step gives the same file every time.
#pragma once

#include "engine/audio/audio_output.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class WavCapture : public AudioOutput {
 public:
  explicit WavCapture(std::filesystem::path file) : file_(std::move(file)) {}

  void pump(Mixer& mixer, double dt) override;
  // Writes the file; false, with `error` set, when it cannot be written.
  bool finish(std::string& error) const;
  const std::vector<std::int16_t>& samples() const { return samples_; }

 private:
  std::filesystem::path file_;
  GameTimeFrames frames_;
  std::vector<std::int16_t> samples_;
};

}  // namespace engine
