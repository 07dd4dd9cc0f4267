// The mix on a real device through OpenAL: one streaming source fed a few short buffers
// ahead, refilled each frame as the device uses them up.
#pragma once

#include "platform/audio/audio_output.h"

#include <array>
#include <memory>
#include <string>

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
  void fill(Mixer& mixer, unsigned buffer);

  static constexpr int kBuffers = 8;
  static constexpr int kFramesPerBuffer = 512;  // 23 ms: eight of them ride out a slow frame
  void* device_ = nullptr;
  void* context_ = nullptr;
  unsigned source_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
};

}  // namespace engine
