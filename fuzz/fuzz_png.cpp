// Fuzzes the PNG reader (stb_image behind ImageCodec): whatever decodes has one pixel per place,
// and a small picture encodes and decodes back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/render/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ImageCodec::Image image = engine::ImageCodec::decode(std::span(data, size));
  if (!image.ok()) return 0;
  const auto places = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  if (image.width < 1 || image.height < 1 || image.width > engine::ImageCodec::kMaxSide ||
      image.height > engine::ImageCodec::kMaxSide || image.pixels.size() != places)
    std::abort();
  if (places > 64 * 64) return 0;
  const auto png = engine::ImageCodec::encodePng(image.width, image.height, image.pixels);
  const engine::ImageCodec::Image back = engine::ImageCodec::decode(png);
  if (!back.ok() || back.pixels != image.pixels) std::abort();
  return 0;
}
