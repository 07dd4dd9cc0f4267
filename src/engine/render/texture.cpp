// Texture pixels, uploads and the mip chain.
#include "engine/render/texture.h"

#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/render/image_codec.h"
#include "engine/storage/file_store.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture::Texture(int width, int height, bool mipChain) : mipChain_(mipChain) { allocate(width, height); }

std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file, bool mipChain) {
  ImageCodec::Image image = ImageCodec::readFile(file);
  if (!image.ok()) {
    log::error("RENDER: cannot load texture " + file.string() + ": " + image.error);
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(image.width, image.height, mipChain);
  // The constructor cannot report failure: a size allocate refuses shows up as 0 x 0. Without this
  // check the decoded pixels would be moved into a texture with no size.
  if (texture->width() != image.width || texture->height() != image.height) return nullptr;
  texture->pixels_ = std::move(image.pixels);
  texture->apply(mipChain);
  return texture;
}

// Sets size, level 0 and the mip buffers together so they agree. A refused size becomes 0 x 0 with
// no pixels, the empty state that the pixel methods test for, and the result is false.
bool Texture::allocate(int width, int height, std::vector<Color32> pixels) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    log::error("RENDER: " + label() + ": size " + std::to_string(width) + " x " + std::to_string(height) +
               " is outside 1.." + std::to_string(kMaxSize));
    width = height = 0;
  }
  width_ = width;
  height_ = height;
  const auto count = static_cast<std::size_t>(width) * height;
  // Decoded pixels are taken as they are: zeroing a buffer first only to drop it doubles the peak.
  if (pixels.size() == count)
    pixels_ = std::move(pixels);
  else
    pixels_.assign(count, Color32{});
  // Only levels from 1 up are stored here, since level 0 is pixels_. Sides halve until both reach
  // 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. The buffers hold blank texels until apply fills them.
  mips_.clear();
  if (mipChain_ && width > 0) {
    for (int level = 1; std::max(width >> (level - 1), height >> (level - 1)) > 1; ++level) {
      const std::size_t texels = static_cast<std::size_t>(std::max(1, width >> level)) * std::max(1, height >> level);
      mips_.emplace_back(texels, Color32{});
    }
  }
  pending_ = true;
  return width_ > 0;
}

void Texture::fillPixels(Color32 colour) {
  pending_ = true;
  if (pixels_.empty()) return;
  pixels_[0] = colour;
  // Doubling copies: memcpy runs wide where a loop over 4-byte pixels does not. Kept to 1 KB
  // each, under the size where the C library switches to a string move (rep movsb), which
  // instruction counts see byte by byte.
  constexpr std::size_t kMostPerCopy = 256;
  // The filled start of the buffer is the source for each copy, and n never exceeds done, so
  // source and target cannot overlap. For 1000 pixels, done doubles from 1 to 256, then goes to
  // 512, 768 and 1000.
  for (std::size_t done = 1; done < pixels_.size();) {
    const std::size_t n = std::min({done, kMostPerCopy, pixels_.size() - done});
    std::memcpy(&pixels_[done], pixels_.data(), n * sizeof(Color32));
    done += n;
  }
}

// Maps any coordinate into 0..size-1. The size must be above 0, which callers ensure by returning
// early when there are no pixels.
int Texture::wrap(int v, int size) const {
  switch (wrapMode) {
    case TextureWrapMode::Clamp: return std::clamp(v, 0, size - 1);
    case TextureWrapMode::Mirror: {
      const int period = 2 * size;
      // C++ remainders keep the sign of the left side, so the period is added and the remainder
      // taken again. With size 4 the period is 8: 4 maps to 3, 5 to 2, and -1 becomes 7 and then
      // 0.
      const int m = ((v % period) + period) % period;
      return m < size ? m : period - 1 - m;
    }
    case TextureWrapMode::Repeat: break;
  }
  // The same two-step remainder: with size 4, -1 gives 3 and 4 gives 0.
  return ((v % size) + size) % size;
}

glm::vec4 Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return glm::vec4(0.0f);
  return pixels_[static_cast<std::size_t>(wrap(y, height_)) * width_ + wrap(x, width_)].toColor();
}

void Texture::setPixel(int x, int y, glm::vec4 color) {
  if (pixels_.empty()) return;
  pixels_[static_cast<std::size_t>(wrap(y, height_)) * width_ + wrap(x, width_)] = Color32::from(color);
  // Only the pixels in memory change here; pending_ stays set until apply.
  pending_ = true;
}

bool Texture::validBlock(const char* op, int x, int y, int w, int h) const {
  // Comparing x with width_ - w avoids the overflow that x + w could hit with large arguments, and
  // w is known not to be negative by then. On a width of 8, a block 3 wide fits at x = 5 but not
  // at 6. Blocks of zero size pass.
  const bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= width_ - w && y <= height_ - h;
  if (!inside)
    log::error(std::string("RENDER: ") + label() + ": " + op + " block (" + std::to_string(x) + ", " +
               std::to_string(y) + ", " + std::to_string(w) + " x " + std::to_string(h) + ") is outside the " +
               std::to_string(width_) + " x " + std::to_string(height_) + " texture");
  return inside;
}

bool Texture::validCount(const char* op, std::size_t given, int w, int h) const {
  // Callers run validBlock first, so neither factor is negative when converted to an unsigned
  // size.
  const std::size_t wanted = static_cast<std::size_t>(w) * h;
  if (given != wanted)
    log::error(std::string("RENDER: ") + label() + ": " + op + " was given " + std::to_string(given) +
               " pixels for a block of " + std::to_string(wanted));
  return given == wanted;
}

std::vector<Color32> Texture::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color32> out;
  // Blocks do not wrap as single pixels do: one reaching outside is refused, and the caller gets
  // an empty vector.
  if (!validBlock("GetPixels", x, y, blockWidth, blockHeight)) return out;
  out.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
  for (int row = y; row < y + blockHeight; ++row) {
    const auto start = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + x;
    out.insert(out.end(), start, start + blockWidth);
  }
  return out;
}

bool Texture::setPixels32(int x, int y, int blockWidth, int blockHeight, const std::vector<Color32>& colors) {
  // Both checks come before any write, so a refused call leaves the pixels and pending_ untouched.
  // The order matters, as validCount relies on sides that validBlock has accepted.
  if (!validBlock("SetPixels", x, y, blockWidth, blockHeight) ||
      !validCount("SetPixels", colors.size(), blockWidth, blockHeight))
    return false;
  for (int row = 0; row < blockHeight; ++row)
    std::copy_n(colors.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth, blockWidth,
                pixels_.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x);
  pending_ = true;
  return true;
}

bool Texture::setPixels32(const std::vector<Color32>& colors) { return setPixels32(0, 0, width_, height_, colors); }

std::vector<glm::vec4> Texture::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  // A refused block arrives empty and so yields an empty result.
  const std::vector<Color32> block = GetPixels32(x, y, blockWidth, blockHeight);
  std::vector<glm::vec4> out(block.size());
  std::transform(block.begin(), block.end(), out.begin(), [](Color32 c) { return c.toColor(); });
  return out;
}

std::vector<glm::vec4> Texture::GetPixels() const { return GetPixels(0, 0, width_, height_); }

bool Texture::setPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<glm::vec4>& colors) {
  std::vector<Color32> block(colors.size());
  std::transform(colors.begin(), colors.end(), block.begin(), [](glm::vec4 c) { return Color32::from(c); });
  // The converted block has as many entries as were given, so the count check there still judges
  // the caller's input.
  return setPixels32(x, y, blockWidth, blockHeight, block);
}

bool Texture::setPixels(const std::vector<glm::vec4>& colors) { return setPixels(0, 0, width_, height_, colors); }

// Marks the current pixels as ready for upload by raising the count; no GL call is made here. Mips
// are rebuilt first so that the new count covers them. When they are not wanted, the smaller
// levels keep their old contents and lastMips_ says so.
void Texture::apply(bool updateMipmaps) {
  const bool mips = updateMipmaps && !mips_.empty();
  if (mips) buildMips();
  ++uploads_;
  lastMips_ = mips;
  pending_ = false;
}

glm::ivec2 Texture::mipSize(int level) const {
  if (level < 0 || level >= mipmapCount()) return {0, 0};
  // The shorter side stops at 1 while the longer goes on halving, matching the sizes allocate
  // reserved.
  return {std::max(1, width_ >> level), std::max(1, height_ >> level)};
}

// Returns a reference to the live buffer, so it must not be held across a call that reallocates or
// reloads the texture. The static empty vector gives a bad level something valid to refer to.
const std::vector<Color32>& Texture::mipLevel(int level) const {
  static const std::vector<Color32> none;
  if (level == 0) return pixels_;
  if (level < 0 || level >= mipmapCount()) return none;
  return mips_[static_cast<std::size_t>(level - 1)];
}

// Each texel of a level is the rounded mean of the (up to) 2 x 2 texels above it.
void Texture::buildMips() {
  // Levels must be built in rising order, since each reads the one just finished.
  for (int level = 1; level < mipmapCount(); ++level) {
    const std::vector<Color32>& src = mipLevel(level - 1);
    const glm::ivec2 srcSize = mipSize(level - 1);
    const glm::ivec2 size = mipSize(level);
    std::vector<Color32>& dst = mips_[static_cast<std::size_t>(level - 1)];
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        int sum[4] = {0, 0, 0, 0};
        int count = 0;
        // The limits keep reads inside the source once a side has shrunk to 1: going from 4 x 1 to
        // 2 x 1 averages two texels, not four.
        for (int sy = 2 * y; sy < std::min(2 * y + 2, srcSize.y); ++sy)
          for (int sx = 2 * x; sx < std::min(2 * x + 2, srcSize.x); ++sx) {
            const Color32 c = src[static_cast<std::size_t>(sy) * srcSize.x + sx];
            sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
            ++count;
          }
        // Adding half the count before dividing rounds to nearest, halves upwards: with four
        // texels a sum of 10 gives 3 and a sum of 9 gives 2.
        const auto mean = [&](int s) { return static_cast<std::uint8_t>((s + count / 2) / count); };
        dst[static_cast<std::size_t>(y) * size.x + x] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
      }
  }
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const { return ImageCodec::encodePng(width_, height_, pixels_); }

void Texture::onLoaded(const AssetStore& store) {
  // Without an image, the loaded width and height describe a blank texture to be painted later. It
  // is applied at once so that it counts as uploaded.
  if (image_.empty()) {
    allocate(width_, height_);
    apply(mipChain_);
    return;
  }
  // An image named by content is read as every asset file is: inside the assets folder, a
  // regular file, within the size cap.
  ImageCodec::Image image;
  if (const std::optional<std::string> bytes = store.readContentFile(image_, image.error))
    image = ImageCodec::decode(bytesOf(*bytes));
  if (!image.ok()) {
    log::contentError("RENDER: " + label() + ": image '" + image_ + "': " + image.error);
    // A failed image leaves the texture empty, whatever size its fields gave, and apply is not
    // called.
    width_ = height_ = 0;
    pixels_.clear();
    mips_.clear();
    return;
  }
  // The image's own size replaces any width and height from the fields. Its pixels are moved in,
  // so they are not copied.
  allocate(image.width, image.height, std::move(image.pixels));
  apply(mipChain_);
}

void Texture::reflect(Fields<Texture>& f) {
  f.field("image", &Texture::image_);
  f.field("width", &Texture::width_);
  f.field("height", &Texture::height_);
  f.field("mipChain", &Texture::mipChain_);
  f.field("filterMode", &Texture::filterMode);
  f.field("wrapMode", &Texture::wrapMode);
}

}  // namespace engine
