// Whether a 16-bit PCM WAV file's header tells the truth about the file: its RIFF size and
// its data size against the bytes that are there.
#pragma once

#include "engine/audio/wav_file.h"
#include "engine/storage/file_store.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace test_support {

// Empty when the header agrees with the file; otherwise what disagrees.
inline std::string wavHeaderDisagreement(const std::filesystem::path& file) {
  const std::string bytes = engine::readTextFile(file);
  if (bytes.size() < engine::kWavHeaderBytes) return "only " + std::to_string(bytes.size()) + " bytes";
  const auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 4; i-- > 0;) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
  };
  std::string why;
  if (le32(4) != bytes.size() - 8)
    why += "RIFF size " + std::to_string(le32(4)) + " in a file of " + std::to_string(bytes.size()) + " bytes; ";
  if (le32(40) != bytes.size() - engine::kWavHeaderBytes)
    why += "data size " + std::to_string(le32(40)) + " in a file of " + std::to_string(bytes.size()) + " bytes";
  return why;
}

}  // namespace test_support
