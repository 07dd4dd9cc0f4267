// The flat shader and the quads it draws.
#include "engine/render/gl/flat_pass.h"

#include "engine/render/sprite.h"

#include <glm/gtc/type_ptr.hpp>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// Turns sprites, rectangles and rings into quads and draws them in batches through one shader,
// whose uMode picks the look. Quads gather in quads_ under pending_; asking batch() for a
// different look first draws what is pending, which keeps the drawing order. flush() binds the
// texture, sets the uniforms and draws. begin() has to come before any of this, since flush()
// relies on the program being bound and uMvp being set.
constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

// Modes as FlatMode counts them.
constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
uniform float uFill;
uniform float uRingWidth;
out vec4 fragColor;
void main() {
  if (uMode == 0) fragColor = texture(uTexture, vUv) * vColor;
  else if (uMode == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  else if (uMode == 2) fragColor = vColor;
  else if (uMode == 4) fragColor = vec4(vColor.rgb, vColor.a * clamp((1.0 - length(vUv * 2.0 - 1.0)) * 60.0, 0.0, 1.0));
  else if (uMode == 5) {
    // Edges a pixel soft; the turn is measured clockwise from the top, 0 to 1.
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float pixel = max(fwidth(r), 0.0001);
    float band = clamp((1.0 - r) / pixel, 0.0, 1.0) * clamp((r - 1.0 + uRingWidth) / pixel, 0.0, 1.0);
    float turn = atan(p.x, p.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    float arc = uFill >= 1.0 ? 1.0 : clamp((uFill - turn) * 6.2831853 * r / pixel, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * band * arc);
  }
  else fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 2.0);
  if (fragColor.a <= 0.002) discard;
})";

// Corners run lower left, lower right, upper right, upper left; along() and the UV pairs depend on
// this order.
QuadCorners quadCorners(const Rect& b) {
  return {glm::vec3{b.x, b.y, 0}, glm::vec3{b.x + b.width, b.y, 0}, glm::vec3{b.x + b.width, b.y + b.height, 0},
          glm::vec3{b.x, b.y + b.height, 0}};
}

// A point of the quad at fractions `f` along its lower edge and up its left one.
glm::vec3 along(const QuadCorners& c, glm::vec2 f) {
  // Mixes along the lower and upper edges, then between the two results, so turned quads work too.
  // On a 4 by 2 quad at the origin, f = (0.5, 0.25) gives (2, 0.5).
  return glm::mix(glm::mix(c[0], c[1], f.x), glm::mix(c[3], c[2], f.x), f.y);
}

struct Piece {
  QuadCorners corners;
  glm::vec2 uvMin, uvMax;
};

// The part of the sprite's quad over texels that show, a texel wider all round for filtering;
// none when it shows nothing. All of it where filtering could wrap round to the far edge.
std::optional<Piece> visiblePiece(const Sprite& sprite, const QuadCorners& corners, const TextureCache::Uploaded& gpu) {
  const Texture* texture = sprite.texture.get();
  // The sprite's part of its texture, or all of the checker when its pixels are missing.
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return Piece{corners, {0, 0}, {1, 1}};
  const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  const glm::vec2 lo = sprite.rect.min(), hi = sprite.rect.max();
  // An empty box of showing texels means the whole picture is invisible, so no quad is needed.
  if (gpu.lo.x >= gpu.hi.x || gpu.lo.y >= gpu.hi.y) return std::nullopt;
  const glm::vec2 shownLo = glm::vec2(gpu.lo) - 1.0f, shownHi = glm::vec2(gpu.hi) + 1.0f;
  // Texels that show right at the border push the widened box outside the texture, for example to
  // -1 when they start at 0.
  const bool reachesEdge = glm::any(glm::lessThan(shownLo, glm::vec2(0.0f))) || glm::any(glm::greaterThan(shownHi, size));
  if (!gpu.clamped && reachesEdge) return Piece{corners, lo / size, hi / size};
  // A sprite over texels 0 to 64 whose visible part is 16 to 32 is cut to 15 to 33. The corners
  // then move to fractions 15/64 and 33/64 of the quad and the UVs to the same texels, so the
  // picture stays in place while fewer pixels are shaded.
  const glm::vec2 cutLo = glm::max(lo, shownLo), cutHi = glm::min(hi, shownHi);
  if (cutLo.x >= cutHi.x || cutLo.y >= cutHi.y) return std::nullopt;
  const glm::vec2 span = glm::max(hi - lo, glm::vec2(1e-6f));
  const glm::vec2 f0 = (cutLo - lo) / span, f1 = (cutHi - lo) / span;
  return Piece{{along(corners, f0), along(corners, {f1.x, f0.y}), along(corners, f1), along(corners, {f0.x, f1.y})},
               cutLo / size,
               cutHi / size};
}

}  // namespace

bool FlatPass::build(std::string& error) { return program_.build(kFlatVertex, kFlatFragment, error); }

void FlatPass::begin(const glm::mat4& mvp) {
  // Pending quads were added for the previous transform, so they are drawn before uMvp changes.
  flush();
  program_.use();
  glUniformMatrix4fv(program_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
}

// fill and ringWidth keep their defaults here, so calls with the same texture and mode compare
// equal and share a batch.
QuadBatch& FlatPass::batch(GLuint texture, FlatMode mode) { return batch(Look{.texture = texture, .mode = mode}); }

QuadBatch& FlatPass::batch(const Look& look) {
  // The comparison includes fill and ringWidth, so rings that differ in either are drawn
  // separately. The returned batch is the same object for all looks: add to it before asking for
  // another look, or the quads are drawn with the wrong one.
  if (!(look == pending_)) {
    flush();
    pending_ = look;
  }
  return quads_;
}

void FlatPass::flush() {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, pending_.texture);
  glUniform1i(program_.uniform("uTexture"), 0);
  // The shader compares against these numbers, with Dot (3) falling to its last branch, so
  // reordering FlatMode means changing the shader as well.
  glUniform1i(program_.uniform("uMode"), static_cast<int>(pending_.mode));
  if (pending_.mode == FlatMode::Ring) {
    glUniform1f(program_.uniform("uFill"), pending_.fill);
    glUniform1f(program_.uniform("uRingWidth"), pending_.ringWidth);
  }
  quads_.flush();
}

void FlatPass::sprite(const Sprite& sprite, const QuadCorners& corners, glm::vec4 color) {
  // The cache entry comes first because the cut needs its box of showing texels and its clamping.
  // A sprite with nothing to show leaves the current batch unbroken.
  const TextureCache::Uploaded gpu = textures_.get(sprite.texture);
  if (const auto piece = visiblePiece(sprite, corners, gpu))
    batch(gpu.id, FlatMode::Textured).add(piece->corners, piece->uvMin, piece->uvMax, color);
}

void FlatPass::sprite(const Sprite& sprite, const Rect& box, glm::vec4 color) {
  this->sprite(sprite, quadCorners(box), color);
}

void FlatPass::rect(const Rect& box, glm::vec4 color, FlatMode mode) {
  // UVs from 0 to 1 let Dot and Disc measure the distance from the centre; Plain ignores them.
  batch(0, mode).add(quadCorners(box), {0, 0}, {1, 1}, color);
}

void FlatPass::ring(const Rect& box, glm::vec4 color, float fill, float width) {
  if (fill <= 0.0f) return;
  // A fill of 1 takes the shader's full-circle path, which has no soft edge where the turn closes.
  // With fill 0.25 and width 0.2 the ring covers the quarter from top to right, between 0.8 and 1
  // of the radius.
  const Look look{.mode = FlatMode::Ring, .fill = std::min(fill, 1.0f), .ringWidth = std::clamp(width, 0.0f, 1.0f)};
  batch(look).add(quadCorners(box), {0, 0}, {1, 1}, color);
}

}  // namespace engine
