// PNG to and from 8-bit RGBA pixels, rows from the bottom up
// as textures keep them, while image files store the top row first.
#pragma once

#include "engine/render/color32.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class ImageCodec {
 public:
  struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // bottom row first
    std::string error;            // empty on success
    bool ok() const { return error.empty(); }
  };

  // The largest side decoded: a picture that says it is larger is refused before any of it is
  // unpacked, as a few bytes may claim gigabytes of pixels.
  static constexpr int kMaxSide = 8192;

  static Image decode(std::span<const std::uint8_t> bytes);
  // A file the host names (content's pictures come through AssetStore::readContentFile), held
  // to the same limits: a regular file of at most kMaxReadBytes.
  static Image readFile(const std::filesystem::path& file);
  // Empty when the size does not match the pixels.
  static std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<Color32>& pixels);
};

}  // namespace engine
