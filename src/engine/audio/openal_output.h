// The mix on a real device through OpenAL: one streaming source fed short buffers ahead,
// refilled each frame as the device uses them up. The queue holds three frames' worth of
// sound (at least 140 ms, at most half a second): slow frames (a phone's browser under load)
// then stretch the delay instead of breaking the sound up.
#pragma once

#include "engine/audio/audio_output.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenALOutput : public AudioOutput {
 public:
  // Null, with `error` saying why, when there is no device or it cannot play.
  static std::unique_ptr<OpenALOutput> open(Mixer& mixer, std::string& error);
  ~OpenALOutput() override;
  OpenALOutput(const OpenALOutput&) = delete;
  OpenALOutput& operator=(const OpenALOutput&) = delete;

  void pump(Mixer& mixer, double dt) override;

 private:
  OpenALOutput() = default;
  void queue(Mixer& mixer, unsigned buffer);
  int wantedBuffers(double dt) const;

  static constexpr int kBuffers = 24;
  static constexpr int kFewestQueued = 6;
  static constexpr int kFramesPerBuffer = 512;  // 23 ms
  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
  std::vector<unsigned> free_;
};

}  // namespace engine
