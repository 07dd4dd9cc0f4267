// A TrueType font baked once into an alpha texture (printable ASCII), laid out as quads.
#pragma once

#include "platform/render_gl/quad_batch.h"
#include "platform/render/rect.h"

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
  GLuint texture() const { return texture_; }

  // Adds the text's glyphs at `pixelSize`, placed in `box` by `anchor` (0..1 across and up),
  // one line per '\n'.
  void layout(QuadBatch& batch, const std::string& text, float pixelSize, const Rect& box, glm::vec2 anchor,
              glm::vec4 color) const;

 private:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // atlas pixels
    float xoff = 0, yoff = 0, advance = 0;  // baked size pixels, y down
  };
  float lineWidth(const std::string& line) const;
  const Glyph* glyph(char c) const;

  static constexpr int kAtlasSize = 1024;
  static constexpr float kBakeSize = 64.0f;
  std::vector<Glyph> glyphs_;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  GLuint texture_ = 0;
};

}  // namespace engine
