// Thin wrapper over stb_image / stb_image_write that flips rows to the texture order and lets
// only PNG files through to the decoder.
#include "engine/render/image_codec.h"

#include "engine/storage/file_store.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine {

namespace {

// Image files list the top row first; textures start at the bottom.
std::vector<Color32> flipRows(const Color32* rows, int width, int height) {
  // The flip undoes itself, so decode and encodePng share it. With 3 rows, output row 0 takes
  // input row 2, row 1 stays and row 2 takes input row 0.
  std::vector<Color32> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * width], rows + static_cast<std::size_t>(height - 1 - y) * width,
                sizeof(Color32) * width);
  return out;
}

// stb may hand over the encoded file in several pieces, so each goes at the end; context is the
// vector that encodePng passes in.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

ImageCodec::Image ImageCodec::decode(std::span<const std::uint8_t> bytes) {
  static_assert(sizeof(Color32) == 4);
  Image image;
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    image.error = "no image data";
    return image;
  }
  // stb reads a dozen formats, some (TGA) with no signature at all, so that almost any bytes
  // make a picture; ours are PNG files.
  constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kPngSignature ||
      !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin())) {
    image.error = "not a PNG file";
    return image;
  }
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) &&
      (width > kMaxSide || height > kMaxSide)) {
    image.error = "too large (" + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
                  std::to_string(kMaxSide) + " on a side)";
    return image;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    image.error = "not a readable image";
    if (reason && *reason) image.error += std::string(" (") + reason + ")";
    return image;
  }
  image.width = width;
  image.height = height;
  image.pixels = flipRows(reinterpret_cast<const Color32*>(data), width, height);
  stbi_image_free(data);
  return image;
}

ImageCodec::Image ImageCodec::readFile(const std::filesystem::path& file) {
  Image image;
  if (const std::optional<std::string> bytes = readFileBytes(file, image.error)) image = decode(bytesOf(*bytes));
  return image;
}

std::vector<std::uint8_t> ImageCodec::encodePng(int width, int height, const std::vector<Color32>& pixels) {
  std::vector<std::uint8_t> out;
  // flipRows reads width * height pixels, so the count must match first.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return out;
  const std::vector<Color32> topDown = flipRows(pixels.data(), width, height);
  stbi_write_png_to_func(appendBytes, &out, width, height, 4, topDown.data(), width * 4);
  return out;
}

}  // namespace engine
