// The flat shader and the quads it draws.
#include "engine/render/gl/flat_pass.h"

#include "engine/render/sprite.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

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

QuadCorners quadCorners(const Rect& b) {
  return {glm::vec3{b.x, b.y, 0}, glm::vec3{b.x + b.width, b.y, 0}, glm::vec3{b.x + b.width, b.y + b.height, 0},
          glm::vec3{b.x, b.y + b.height, 0}};
}

// The sprite's part of its texture, or all of the checker when its pixels are missing.
std::pair<glm::vec2, glm::vec2> spriteUv(const Sprite& sprite) {
  const Texture* texture = sprite.texture.get();
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return {{0, 0}, {1, 1}};
  const glm::vec2 size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return {sprite.rect.min() / size, sprite.rect.max() / size};
}

}  // namespace

bool FlatPass::build(std::string& error) { return program_.build(kFlatVertex, kFlatFragment, error); }

void FlatPass::begin(const glm::mat4& mvp) {
  program_.use();
  glUniformMatrix4fv(program_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
}

void FlatPass::flush(GLuint texture, FlatMode mode) {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(program_.uniform("uTexture"), 0);
  glUniform1i(program_.uniform("uMode"), static_cast<int>(mode));
  quads_.flush();
}

void FlatPass::sprite(const Sprite& sprite, const QuadCorners& corners, glm::vec4 color) {
  const auto [uvMin, uvMax] = spriteUv(sprite);
  quads_.add(corners, uvMin, uvMax, color);
  flush(textures_.get(sprite.texture), FlatMode::Textured);
}

void FlatPass::sprite(const Sprite& sprite, const Rect& box, glm::vec4 color) {
  this->sprite(sprite, quadCorners(box), color);
}

void FlatPass::rect(const Rect& box, glm::vec4 color, FlatMode mode) {
  quads_.add(quadCorners(box), {0, 0}, {1, 1}, color);
  flush(0, mode);
}

void FlatPass::ring(const Rect& box, glm::vec4 color, float fill, float width) {
  if (fill <= 0.0f) return;
  glUniform1f(program_.uniform("uFill"), std::min(fill, 1.0f));
  glUniform1f(program_.uniform("uRingWidth"), std::clamp(width, 0.0f, 1.0f));
  rect(box, color, FlatMode::Ring);
}

}  // namespace engine
