// A TrueType font baked once into an alpha texture (printable ASCII), laid out as quads.
// Without a font every letter is drawn as an outlined box, so texts still show where they are.
#pragma once

#include "engine/render/gl/quad_batch.h"
#include "engine/render/rect.h"
#include "engine/render/text_placement.h"

#include <GLES3/gl3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class FontAtlas {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  FontAtlas() = default;
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // False, with the reason in `error`, when the file is missing or not a font.
  bool load(const std::filesystem::path& file, std::string& error);
  bool loaded() const { return texture_ != 0; }
  // The texture to draw `layout`'s quads with: the atlas (font coverage), or 0 for the
  // plain-colour boxes of the fallback.
  GLuint texture() const { return texture_; }

  // Adds the text's glyphs as `at` places them, one paragraph per '\n'.
  void layout(QuadBatch& batch, const std::string& text, const TextPlacement& at, glm::vec4 color) const;
  // Where a text cursor after the last character stands: a thin box one line high.
  Rect caret(const std::string& text, const TextPlacement& at) const;

 private:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // atlas pixels
    float xoff = 0, yoff = 0, advance = 0;  // baked size pixels, y down
  };
  const Glyph& glyph(char32_t c) const;
  float advance(char32_t c) const { return glyph(c).advance; }
  // Calls `line(text, x, baseline)` for each laid-out line, in screen pixels.
  template <class LineFn>
  void placeLines(const std::string& text, const TextPlacement& at, LineFn line) const;
  void addGlyph(QuadBatch& batch, const Glyph& g, float x, float baseline, float s, glm::vec4 color) const;

  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeSize = 64.0f;
  // The fallback's letter: a box most of a line high, a little narrower than its advance.
  static constexpr Glyph kBox{0, 0, 30, 44, 3, -44, 38};
  std::vector<Glyph> glyphs_;
  float ascent_ = kBakeSize * 0.78f;
  float descent_ = kBakeSize * 0.22f;
  GLuint texture_ = 0;
};

}  // namespace engine
