// IMA ADPCM, the 4-bit code of WAV format 0x11: a quarter of the bytes of 16-bit PCM, which
// keeps the shipped clips small.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Mono blocks of `blockAlign` bytes: a 4-byte header (first sample, step index), then two
// samples per byte, low nibble first. A short last block decodes as far as it goes.
std::vector<std::int16_t> decodeImaAdpcm(std::span<const std::uint8_t> data, int blockAlign);
// How many samples decodeImaAdpcm gives for `bytes` of data, without decoding them.
std::size_t imaAdpcmSampleCount(std::size_t bytes, int blockAlign);

}  // namespace engine
