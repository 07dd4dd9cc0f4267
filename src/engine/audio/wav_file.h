// WAV files: 16-bit PCM (any channel count) and 4-bit IMA ADPCM mono in, 16-bit PCM out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct WavData {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved, whole frames
  std::size_t frameCount = 0;         // what samples holds, or would hold (inspectWav)
  std::string error;                  // empty when the file was read
  bool ok() const { return error.empty(); }
  std::size_t frames() const { return frameCount; }
};

WavData decodeWav(std::span<const std::uint8_t> bytes);
// The same checks, format and length, with the samples left undecoded (empty).
WavData inspectWav(std::span<const std::uint8_t> bytes);
// A file the host names (content's files come through AssetStore::readContentFile), held to the
// same limits: a regular file of at most kMaxReadBytes.
WavData readWav(const std::filesystem::path& file);
std::vector<std::uint8_t> encodeWav(int sampleRate, int channels, std::span<const std::int16_t> samples);

// The 16-bit PCM file encodeWav writes is this header, then the samples in little-endian order.
inline constexpr std::uint32_t kWavHeaderBytes = 44;
std::vector<std::uint8_t> wavHeader(int sampleRate, int channels, std::uint32_t dataBytes);
void appendPcm16(std::vector<std::uint8_t>& out, std::span<const std::int16_t> samples);

}  // namespace engine
