// Font baking through stb_truetype and the line layout of UI text.
#include "platform/render_gl/font_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {
// Turns a font file into one texture plus a table of glyph boxes, then places text as textured
// quads from that table. load fills the table in character order from code 32 on, so glyph finds
// an entry by subtraction. layout scales the baked measures to the wanted size and adds quads to
// the caller's batch, which the caller must draw with this texture. Members change only after the
// checks in load have passed, so a failed load leaves the atlas as it was.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 95;
}  // namespace

bool FontAtlas::load(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "font file not found: " + file.string();
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // stb_truetype trusts its input: only a file that starts like a font goes any further.
  const int offset = bytes.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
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
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  // Font units become baked pixels here. stb_truetype reports descent as negative below the
  // baseline; it is stored positive so that ascent_ + descent_ is the line height.
  ascent_ = static_cast<float>(ascent) * scale;
  descent_ = static_cast<float>(-descent) * scale;
  glyphs_.clear();
  for (const auto& b : baked)
    glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                       static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The bitmap has one byte per texel and no row padding; 4, set again below, is GL's default.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// 'A' is 65 - 32 = entry 33. A tab or a byte above 126 becomes '?', so a two-byte UTF-8 character
// shows as two of them. The table must be filled, or '?' itself is not found.
const FontAtlas::Glyph* FontAtlas::glyph(char c) const {
  const int i = static_cast<unsigned char>(c) - kFirstChar;
  if (i < 0 || i >= static_cast<int>(glyphs_.size())) return glyph('?');
  return &glyphs_[static_cast<std::size_t>(i)];
}

float FontAtlas::lineWidth(const std::string& line) const {
  float w = 0.0f;
  for (char c : line) w += glyph(c)->advance;
  return w;
}

void FontAtlas::layout(QuadBatch& batch, const std::string& text, float pixelSize, const Rect& box, glm::vec2 anchor,
                       glm::vec4 color) const {
  if (!loaded() || pixelSize <= 0.0f) return;
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // A pixelSize of 32 gives 0.5, which halves each baked measure.
  const float s = pixelSize / kBakeSize;
  const float lineHeight = (ascent_ + descent_) * s;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The block's top edge, from the anchor: upper rows hug the top, lower ones the bottom.
  float top = box.y + box.height - (box.height - blockHeight) * (1.0f - anchor.y);
  for (const std::string& line : lines) {
    float x = box.x + (box.width - lineWidth(line) * s) * anchor.x;
    const float baseline = top - ascent_ * s;
    for (char c : line) {
      const Glyph& g = *glyph(c);
      const float left = x + g.xoff * s, right = left + (g.x1 - g.x0) * s;
      // yoff counts downward from the baseline and is negative above it: -40 at s 0.5 puts the top
      // 20 pixels over the baseline. The atlas also runs downward, so the lower corners take y1.
      const float upper = baseline - g.yoff * s, lower = upper - (g.y1 - g.y0) * s;
      const glm::vec3 corners[4] = {{left, lower, 0}, {right, lower, 0}, {right, upper, 0}, {left, upper, 0}};
      batch.add(corners, {g.x0 / kAtlasSize, g.y1 / kAtlasSize}, {g.x1 / kAtlasSize, g.y0 / kAtlasSize}, color);
      x += g.advance * s;
    }
    top -= lineHeight;
  }
}

FontAtlas::~FontAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

}  // namespace engine
