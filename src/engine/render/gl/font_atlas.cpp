// Font baking through stb_truetype, the line layout of UI text, and the boxes drawn without a font.
#include "engine/render/gl/font_atlas.h"

#include "engine/render/gl/text_lines.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Bakes a font into a one-channel texture and turns text into quads. load() fills the glyph table,
// the line metrics and the texture, and needs a current GL context. layout() and caret() both take
// their lines from placeLines(), so the cursor follows the same wrapping and anchoring as the
// letters. Metrics are kept at the baked size and scaled by pixelSize / kBakeSize; while texture_
// is 0, glyph() and addGlyph() fall back to outlined boxes.
constexpr int kFirstChar = 32;
// Codes 32 to 126; a glyph's index is its code minus kFirstChar, so 'A' (65) is at 33.
constexpr int kCharCount = 95;
}  // namespace

// Members change only once baking has got past its checks, so a failed load leaves the previous
// state, at first the boxes and their default metrics.
bool FontAtlas::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "font file not found: " + file.string();
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // stb_truetype trusts its input: only a file that starts like a font goes any further.
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  // The font info points into bytes rather than copying it, so bytes has to outlive its use.
  stbtt_fontinfo info;
  if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
    error = "not a TrueType font: " + file.string();
    return false;
  }
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
  std::vector<stbtt_bakedchar> baked(kCharCount);
  if (stbtt_BakeFontBitmap(bytes.data(), 0, kBakeSize, bitmap.data(), kAtlasSize, kAtlasSize, kFirstChar, kCharCount,
                           baked.data()) == 0) {
    error = "the font does not fit its atlas: " + file.string();
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // The scale makes ascent plus descent equal kBakeSize, so a line of text is exactly pixelSize
  // high. The font's descent is negative, hence the sign change below; gap is not added between
  // lines.
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(-descent) * scale;
  glyphs_.clear();
  for (const auto& b : baked)
    glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                       static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Rows are tightly packed single bytes, so alignment 1 suits any atlas width; GL's default of 4
  // is put back for later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // No mipmaps are uploaded, and GL's default minifying filter would leave the texture incomplete
  // without them.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
  if (!loaded()) return kBox;
  const auto i = static_cast<std::size_t>(c) - kFirstChar;
  // Codes below 32 wrap to a huge index, and anything outside the table becomes '?'. That is index
  // 31, inside the table, so the recursion ends after one step.
  if (c < static_cast<char32_t>(kFirstChar) || i >= glyphs_.size()) return glyph(U'?');
  return glyphs_[i];
}

template <class LineFn>
void FontAtlas::placeLines(const std::string& text, const TextPlacement& at, LineFn line) const {
  const float s = at.pixelSize / kBakeSize;
  const Rect& box = at.box;
  const auto measure = [this, s](char32_t c) { return advance(c) * s; };
  const bool wrap = at.overflow == TextPlacement::Overflow::Wrap;
  const std::vector<std::u32string> lines = TextLines::wrap(TextLines::decode(text), wrap ? box.width : 0.0f, measure);
  const float lineHeight = (ascent_ + descent_) * s;
  // With y up, a box from 100 to 200 and a block 40 high, anchor.y 1 puts the top at 200, 0.5 at
  // 170 and 0 at 140. A block taller than the box spills past the bottom at 1 and past the top at
  // 0.
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The block's top edge, from the anchor: upper rows hug the top, lower ones the bottom.
  float top = box.y + box.height - (box.height - blockHeight) * (1.0f - at.anchor.y);
  for (const std::u32string& l : lines) {
    const float width = TextLines::width(l, measure);
    const float x = !wrap && width > box.width ? box.x + box.width - width : box.x + (box.width - width) * at.anchor.x;
    line(l, x, top - ascent_ * s);
    top -= lineHeight;
  }
}

void FontAtlas::addGlyph(QuadBatch& batch, const Glyph& g, float x, float baseline, float s, glm::vec4 color) const {
  const float left = x + g.xoff * s, right = left + (g.x1 - g.x0) * s;
  // Baked offsets count downwards and the screen upwards, hence the minus. For kBox at s 0.5 on
  // baseline 100, upper is 122 and lower is 100.
  const float upper = baseline - g.yoff * s, lower = upper - (g.y1 - g.y0) * s;
  if (loaded()) {
    const QuadCorners corners = {glm::vec3{left, lower, 0}, glm::vec3{right, lower, 0}, glm::vec3{right, upper, 0},
                                 glm::vec3{left, upper, 0}};
    // Atlas rows run downwards, so the lower corners take y1 and the upper ones y0; swapped,
    // letters would stand on their heads.
    batch.add(corners, {g.x0 / kAtlasSize, g.y1 / kAtlasSize}, {g.x1 / kAtlasSize, g.y0 / kAtlasSize}, color);
    return;
  }
  // An outlined box: four thin bars.
  const float t = std::max(1.0f, 3.0f * s);
  // The bars are at least one pixel thick, so boxes stay visible in small text: at size 16 the
  // scaled 0.75 becomes 1.
  const Rect bars[4] = {{left, lower, right - left, t},
                        {left, upper - t, right - left, t},
                        {left, lower, t, upper - lower},
                        {right - t, lower, t, upper - lower}};
  for (const Rect& b : bars) {
    const QuadCorners corners = {glm::vec3{b.x, b.y, 0}, glm::vec3{b.x + b.width, b.y, 0},
                                 glm::vec3{b.x + b.width, b.y + b.height, 0}, glm::vec3{b.x, b.y + b.height, 0}};
    batch.add(corners, {0, 0}, {1, 1}, color);
  }
}

void FontAtlas::layout(QuadBatch& batch, const std::string& text, const TextPlacement& at, glm::vec4 color) const {
  if (at.pixelSize <= 0.0f) return;
  const float s = at.pixelSize / kBakeSize;
  const bool cutStart = at.overflow == TextPlacement::Overflow::KeepEnd;
  placeLines(text, at, [&](const std::u32string& line, float x, float baseline) {
    for (char32_t c : line) {
      const Glyph& g = glyph(c);
      // A line kept by its end loses the letters that start before the box.
      if (c != U' ' && !(cutStart && x < at.box.x - 0.5f)) addGlyph(batch, g, x, baseline, s, color);
      // Spaces and dropped letters advance x too, so the letters that remain keep their places.
      x += g.advance * s;
    }
  });
}

Rect FontAtlas::caret(const std::string& text, const TextPlacement& at) const {
  const float s = std::max(at.pixelSize, 0.0f) / kBakeSize;
  Rect place;
  // Each line overwrites place, so the last one decides; it stays a default Rect if no line is
  // reported.
  placeLines(text, at, [&](const std::u32string& line, float x, float baseline) {
    const float end = x + TextLines::width(line, [this, s](char32_t c) { return advance(c) * s; });
    place = {end, baseline - descent_ * s, std::max(2.0f, at.pixelSize * 0.08f), (ascent_ + descent_) * s};
  });
  return place;
}

FontAtlas::~FontAtlas() {
  // The GL context that made the texture has to be current here.
  if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace engine
