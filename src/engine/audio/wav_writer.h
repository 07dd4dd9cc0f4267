// A 16-bit PCM WAV written while the sound is made, so a long run never holds its sound in
// memory. The header's sizes follow the data at every flush, so the file agrees with its
// header after each one; at the format's limit or on a failed write the file is left whole.
#pragma once

#include "engine/storage/growing_file.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WavWriter {
 public:
  // RIFF sizes are 32 bits: the data and the 36 header bytes after the size field fit in 4 GiB.
  static constexpr std::uint64_t kFormatMaxDataBytes = 0xFFFFFFFFull - 36;

  enum class State { Writing, Full, Failed, Finished };

  // Opens the file and writes the header of an empty sound; throws PlatformError when it
  // cannot. The sound stops at `maxDataBytes` (whole frames of it, never past the format's).
  WavWriter(std::filesystem::path file, int sampleRate, int channels, std::uint64_t maxDataBytes = kFormatMaxDataBytes);
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  // Writes what is pending, if finish did not.
  ~WavWriter();

  // Appends interleaved samples, whole frames. What would pass the limit is dropped and the
  // writer is Full. A failed write leaves the file cut back to what its header says (removed
  // when even that fails) and the writer Failed. Either way nothing more is written.
  void write(std::span<const std::int16_t> samples);
  // Writes what is pending and closes. False, with `error` saying what the file holds, when
  // not every sample given reached it.
  bool finish(std::string& error);

  State state() const { return state_; }
  // Of sound in the file, header and all agreeing.
  double seconds() const;

 private:
  void flush();
  void writeHeader();
  void fail(const std::string& why);
  void discard(const std::string& why);
  std::string heldText() const;

  GrowingFile file_;
  int sampleRate_;
  int channels_;
  std::uint64_t limit_;
  std::uint64_t dataBytes_ = 0;  // in the file, and in its header
  std::vector<std::uint8_t> pending_;
  State state_ = State::Writing;
  std::string error_;
};

}  // namespace engine
