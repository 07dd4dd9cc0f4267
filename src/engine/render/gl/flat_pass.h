// Flat, blended quads through one shader, batched and flushed per texture and mode: sprites,
// particle billboards, the UI, glyphs, and the looks that stand in for missing pictures.
#pragma once

#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/quad_batch.h"
#include "engine/render/gl/texture_cache.h"
#include "engine/render/rect.h"

#include <glm/mat4x4.hpp>

#include <string>

namespace engine {

class Sprite;

// Texture times colour, font coverage, plain colour, a soft round dot, a crisp disc, a ring.
enum class FlatMode { Textured, Font, Plain, Dot, Disc, Ring };

class FlatPass {
 public:
  // False, with the compiler's message, when the shader does not build.
  bool build(std::string& error);
  // Binds the shader with this transform; quads added from now on go through it.
  void begin(const glm::mat4& mvp);

  QuadBatch& batch() { return quads_; }
  // Draws what the batch holds with `texture` (0: none) in `mode`.
  void flush(GLuint texture, FlatMode mode);
  // A sprite's part of its texture, or the missing-texture checker when it has no pixels.
  void sprite(const Sprite& sprite, const QuadCorners& corners, glm::vec4 color);
  void sprite(const Sprite& sprite, const Rect& box, glm::vec4 color);
  void rect(const Rect& box, glm::vec4 color, FlatMode mode = FlatMode::Plain);
  // A ring along the edge of the ellipse in `box`, `width` of its half-size thick, of which
  // `fill` (0 to 1) of the turn shows, clockwise from the top.
  void ring(const Rect& box, glm::vec4 color, float fill, float width);

 private:
  GlProgram program_;
  QuadBatch quads_;
  TextureCache textures_;
};

}  // namespace engine
