// Text through stb_truetype's glyph bitmaps, blended one pixel at a time: a chart has a few
// hundred letters, so nothing is cached.
#include "app/pixel_canvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <memory>

#include "engine/render/image_codec.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

// Defined here so that the header needs no stb_truetype. The info points into the font file's
// bytes and doesn't own them, which is why the canvas keeps regular_ and bold_ beside the fonts.
struct PixelCanvas::Font {
  stbtt_fontinfo info{};
};

namespace {

// A font file is a few hundred kilobytes; the cap only keeps a wrong path from costing much.
constexpr std::size_t kMaxFontBytes = 32 * 1024 * 1024;

// `bytes` receives the file and must outlive the returned font, unchanged: resizing or refilling
// it would leave the font's info pointing at freed or foreign data.
std::shared_ptr<PixelCanvas::Font> openFont(const char* path, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, engine::Color32 background)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, background) {}

bool PixelCanvas::loadFonts(std::string& error) {
  regularFont_ = openFont(kFont, regular_, error);
  if (!regularFont_) return false;
  // Kept apart from `error` and then dropped, so a missing bold font leaves no message behind a
  // successful load.
  std::string boldError;
  boldFont_ = openFont(kBoldFont, bold_, boldError);
  return true;
}

// Null until loadFonts has succeeded; text() then draws nothing and textWidth() gives 0.
const PixelCanvas::Font* PixelCanvas::font(bool bold) const {
  return bold && boldFont_ ? boldFont_.get() : regularFont_.get();
}

// Overwrites pixels without blending. Clipping happens in the loop bounds: x = -5 with width 20
// fills columns 0 to 14.
void PixelCanvas::fillRect(int x, int y, int width, int height, engine::Color32 color) {
  for (int row = std::max(0, y); row < std::min(height_, y + height); ++row)
    for (int column = std::max(0, x); column < std::min(width_, x + width); ++column)
      pixels_[static_cast<std::size_t>(row) * width_ + column] = color;
}

void PixelCanvas::blend(int x, int y, engine::Color32 color, std::uint8_t coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) return;
  engine::Color32& pixel = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const auto mix = [coverage](std::uint8_t under, std::uint8_t over) {
    // Adding 127 before dividing rounds to the nearest value: 201 over 0 at coverage 128 is 25728
    // / 255, about 100.9, and gives 101 where plain division would give 100.
    return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
  };
  // The result is opaque, and the text colour's own alpha plays no part.
  pixel = {mix(pixel.r, color.r), mix(pixel.g, color.g), mix(pixel.b, color.b), 255};
}

// Sums the same advances, without kerning, that text() moves its pen by; the two must stay in step
// or anchored text shifts.
float PixelCanvas::textWidth(const std::string& text, float pixelSize, bool bold) const {
  const Font* f = font(bold);
  if (!f) return 0.0f;
  const float scale = stbtt_ScaleForPixelHeight(&f->info, pixelSize);
  float width = 0.0f;
  for (const char c : text) {
    // Each byte is looked up as one codepoint from 0 to 255, so a two-byte UTF-8 letter counts as
    // two characters. The cast keeps bytes above 127 from turning negative.
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<unsigned char>(c), &advance, &bearing);
    width += static_cast<float>(advance) * scale;
  }
  return width;
}

void PixelCanvas::text(const std::string& text, float x, float y, float pixelSize, engine::Color32 color,
                       float anchor, bool bold) {
  const Font* f = font(bold);
  if (!f) return;
  const float scale = stbtt_ScaleForPixelHeight(&f->info, pixelSize);
  // With text 80 pixels wide and x = 200, anchor 0.5 starts the pen at 160 and anchor 1 at 120.
  float pen = x - anchor * textWidth(text, pixelSize, bold);
  for (const char c : text) {
    const int codepoint = static_cast<unsigned char>(c);
    int w = 0, h = 0, left = 0, top = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&f->info, scale, scale, codepoint, &w, &h, &left, &top);
    // Just the bitmap's place is rounded; the pen keeps its fraction, so rounding doesn't add up
    // along the line.
    const int originX = static_cast<int>(pen + 0.5f) + left;
    // `top` is measured from the baseline and is negative above it: y = 100 with top = -14 puts
    // the bitmap's first row at 100 - 14 = 86.
    const int originY = static_cast<int>(y + 0.5f) + top;
    for (int row = 0; row < h; ++row)
      for (int column = 0; column < w; ++column) blend(originX + column, originY + row, color, bitmap[row * w + column]);
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, codepoint, &advance, &bearing);
    pen += static_cast<float>(advance) * scale;
  }
}

bool PixelCanvas::writePng(const std::filesystem::path& file, std::string& error) const {
  std::vector<engine::Color32> bottomUp;
  bottomUp.reserve(pixels_.size());
  // The canvas keeps its top row first, while the encoder is handed the bottom row first, so rows
  // are copied in reverse.
  for (int row = height_ - 1; row >= 0; --row)
    bottomUp.insert(bottomUp.end(), pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_,
                    pixels_.begin() + static_cast<std::ptrdiff_t>(row + 1) * width_);
  const std::vector<std::uint8_t> png = engine::ImageCodec::encodePng(width_, height_, bottomUp);
  try {
    engine::writeTextFile(file, std::string(png.begin(), png.end()));
  } catch (const engine::PlatformError& e) {
    error = e.what();
    return false;
  }
  return true;
}

namespace {

std::shared_ptr<PixelCanvas::Font> openFont(const char* path, std::vector<std::uint8_t>& bytes, std::string& error) {
  const std::optional<std::string> text = engine::readFileBytes(path, error, kMaxFontBytes);
  if (!text) return nullptr;
  bytes.assign(text->begin(), text->end());
  auto font = std::make_shared<PixelCanvas::Font>();
  // stb_truetype isn't told how long the data is, so a file under 12 bytes, too short for a font's
  // header, is turned away before it reads anything.
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, bytes.data(), offset)) {
    error = std::string("'") + path + "' is not a TrueType font";
    return nullptr;
  }
  return font;
}

}  // namespace
