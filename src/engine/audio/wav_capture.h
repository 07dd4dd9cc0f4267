// An output that writes the mix to a WAV file in game time: the frames of each step are the
// step's length of sound, so a run with a fixed step gives the same file every time.
#pragma once

#include "engine/audio/audio_output.h"
#include "engine/audio/wav_writer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class WavCapture : public AudioOutput {
 public:
  // The file opened before anything plays; null, with `error` saying why, when it cannot be.
  // `maxDataBytes` is where the sound stops: the format's limit but in tests.
  static std::unique_ptr<WavCapture> open(const std::filesystem::path& file, std::string& error,
                                          std::uint64_t maxDataBytes = WavWriter::kFormatMaxDataBytes);

  // Streams each step's mix to the file; once the file is full or failed the game goes on
  // unheard, its voices moved on as if heard.
  void pump(Mixer& mixer, double dt) override;
  // Closes the file; false, with `error` saying what the file holds, when not all of the
  // run's sound is in it.
  bool finish(std::string& error) { return writer_.finish(error); }

 private:
  WavCapture(const std::filesystem::path& file, std::uint64_t maxDataBytes);

  WavWriter writer_;
  GameTimeFrames frames_;
  std::vector<std::int16_t> mix_;  // one step's frames, reused
};

}  // namespace engine
