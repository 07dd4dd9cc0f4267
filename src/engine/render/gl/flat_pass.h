// Flat, blended quads through one shader, batched while the texture and mode stay the same:
// sprites, particle billboards, the UI, glyphs, and the looks that stand in for missing pictures.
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
  // Draws what is pending, then binds the shader with this transform for the quads to come.
  void begin(const glm::mat4& mvp);

  // The batch for quads drawn with `texture` (0: none) in `mode`; what is pending under another
  // look is drawn first, so quads still land in the order they were added.
  QuadBatch& batch(GLuint texture, FlatMode mode);
  // Draws what is pending; each pass calls it before it changes the GL state.
  void flush();
  // A sprite's part of its texture, or the missing-texture checker when it has no pixels.
  void sprite(const Sprite& sprite, const QuadCorners& corners, glm::vec4 color);
  void sprite(const Sprite& sprite, const Rect& box, glm::vec4 color);
  void rect(const Rect& box, glm::vec4 color, FlatMode mode = FlatMode::Plain);
  // A ring along the edge of the ellipse in `box`, `width` of its half-size thick, of which
  // `fill` (0 to 1) of the turn shows, clockwise from the top.
  void ring(const Rect& box, glm::vec4 color, float fill, float width);

 private:
  struct Look {
    GLuint texture = 0;
    FlatMode mode = FlatMode::Plain;
    float fill = 1.0f, ringWidth = 0.0f;  // rings only
    bool operator==(const Look&) const = default;
  };
  QuadBatch& batch(const Look& look);

  GlProgram program_;
  Look pending_{};
  QuadBatch quads_;
  TextureCache textures_;
};

}  // namespace engine
