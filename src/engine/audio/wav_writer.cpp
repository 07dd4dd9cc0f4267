// Writes go out in pieces of 64 KB (0.7 s of the game's mix), each followed by the header's
// new sizes; a kill between the two leaves data past what the header counts, never less.
#include "engine/audio/wav_writer.h"

#include "engine/audio/wav_file.h"
#include "engine/storage/platform_error.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;

}  // namespace

WavWriter::WavWriter(std::filesystem::path file, int sampleRate, int channels, std::uint64_t maxDataBytes)
    : file_(std::move(file)), sampleRate_(sampleRate), channels_(channels) {
  const std::uint64_t frameBytes = 2 * static_cast<std::uint64_t>(channels_);
  limit_ = std::min(maxDataBytes, kFormatMaxDataBytes) / frameBytes * frameBytes;
  try {
    file_.append(wavHeader(sampleRate_, channels_, 0));
  } catch (const PlatformError&) {
    try {
      file_.remove();
    } catch (const PlatformError&) {
      // The first error is the one to report; an empty file is no sound that lies.
    }
    throw;
  }
}

// The file closes itself; only the last piece is still to go.
WavWriter::~WavWriter() {
  if (state_ == State::Writing) flush();
}

double WavWriter::seconds() const { return static_cast<double>(dataBytes_) / (2.0 * channels_ * sampleRate_); }

std::string WavWriter::heldText() const {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f s of sound", seconds());
  return text;
}

void WavWriter::write(std::span<const std::int16_t> samples) {
  if (state_ != State::Writing) return;
  const std::uint64_t room = (limit_ - dataBytes_ - pending_.size()) / 2;
  const std::size_t fits = static_cast<std::size_t>(std::min<std::uint64_t>(samples.size(), room));
  appendPcm16(pending_, samples.first(fits - fits % static_cast<std::size_t>(channels_)));
  const bool full = fits < samples.size();
  if (full || pending_.size() >= kFlushBytes) flush();
  if (full && state_ == State::Writing) {
    state_ = State::Full;
    error_ = "'" + file_.path().string() + "' reached its limit of " + std::to_string(limit_) +
             " bytes of sound (a WAV file's sizes are 32 bits) after " + heldText() +
             "; the file holds that much, whole, and the rest of the run's sound is not in it";
  }
}

void WavWriter::writeHeader() {
  file_.overwrite(0, wavHeader(sampleRate_, channels_, static_cast<std::uint32_t>(dataBytes_)));
}

void WavWriter::flush() {
  if (pending_.empty()) return;
  try {
    file_.append(pending_);
  } catch (const PlatformError& e) {
    fail(e.what());
    return;
  }
  dataBytes_ += pending_.size();
  pending_.clear();
  try {
    writeHeader();
  } catch (const PlatformError& e) {
    discard(e.what());
  }
}

// Back to what the header says: the sound up to the last flush.
void WavWriter::fail(const std::string& why) {
  state_ = State::Failed;
  pending_.clear();
  try {
    file_.cutBack(kWavHeaderBytes + dataBytes_);
    error_ = why + "; the file is cut back to the " + heldText() + " its header gives";
  } catch (const PlatformError& e) {
    discard(why + "; " + e.what());
  }
}

void WavWriter::discard(const std::string& why) {
  state_ = State::Failed;
  pending_.clear();
  try {
    file_.remove();
    error_ = why + "; the file is removed, as its header could not be made to match it";
  } catch (const PlatformError& e) {
    error_ = why + "; " + e.what() + ", so its header may not match it";
  }
}

bool WavWriter::finish(std::string& error) {
  if (state_ == State::Writing) flush();
  if (state_ != State::Failed) {
    try {
      file_.close();
    } catch (const PlatformError& e) {
      discard(e.what());
    }
  }
  if (state_ == State::Writing) state_ = State::Finished;
  error = error_;
  return error_.empty();
}

}  // namespace engine
