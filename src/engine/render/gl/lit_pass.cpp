// The lit shader and what it is told per camera and per part.
#include "engine/render/gl/lit_pass.h"

#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cmath>

namespace engine {

namespace {

// Shades solid meshes in one forward pass. The vertex stage hands world positions and normals on;
// the fragment stage picks the plain or tiled colour, adds ambient, directional and rim light,
// then mixes in the tint and last the fog, so a flash fades with distance too. The code below
// feeds it: build() once, begin() for each camera and pass, then draw() for each part, which
// relies on the program begin() left bound.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormal * aNormal;
  gl_Position = uViewProjection * world;
})";

// World positions reach hundreds of metres down the road: highp keeps the tiles steady there.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec2 uTileSize;
uniform vec4 uTileColor;
uniform vec4 uTint;
uniform vec3 uEye;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uRim;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

// Checkered tiles with dark joints in the plane the face lies in; where a tile gets as small
// as a few pixels it fades to the two colours' mean instead of flickering.
vec3 tiled(vec3 base, vec3 n) {
  vec3 a = abs(n);
  vec2 p = a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
  vec2 cell = p / uTileSize;
  vec2 width = fwidth(cell);
  float far = clamp(max(width.x, width.y) * 4.0 - 1.0, 0.0, 1.0);
  float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
  vec2 toEdge = min(fract(cell), 1.0 - fract(cell)) / max(width, vec2(1e-4));
  float joint = 1.0 - clamp(min(toEdge.x, toEdge.y) - 0.5, 0.0, 1.0);
  vec3 c = mix(base, uTileColor.rgb, mix(checker, 0.5, far));
  return c * (1.0 - 0.3 * joint * (1.0 - far));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 base = uTileSize.x > 0.0 && uTileSize.y > 0.0 ? tiled(uColor.rgb, n) : uColor.rgb;
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uEye - vWorld);
  // Upward faces get no rim: the road seen far off at a grazing angle stays the road.
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = uRim * edge * edge * edge * clamp(1.0 - n.y, 0.0, 1.0);
  vec3 lit = base * (ambient + uLightColor * diffuse) + rim * uAmbientSky;
  lit = mix(lit, uTint.rgb, uTint.a);
  float fog = uFog.y > uFog.x ? clamp((length(uEye - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(lit, uFogColor, fog), uColor.a);
})";

}  // namespace

bool LitPass::build(std::string& error) {
  if (!program_.build(kLitVertex, kLitFragment, error)) return false;
  // These six change with each part and are therefore kept; the camera's uniforms are looked up by
  // name in begin(), which runs far less often.
  model_ = program_.uniform("uModel");
  normal_ = program_.uniform("uNormal");
  color_ = program_.uniform("uColor");
  tileSize_ = program_.uniform("uTileSize");
  tileColor_ = program_.uniform("uTileColor");
  tint_ = program_.uniform("uTint");
  return true;
}

void LitPass::begin(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& s) {
  program_.use();
  const float lightLength = glm::length(s.lightDirection);
  // lightDirection points towards the light, as the shader takes its dot product with the normal
  // directly. A near-zero vector cannot be normalised, so the light then comes from straight
  // above.
  const glm::vec3 toLight = lightLength > 1e-6f ? s.lightDirection / lightLength : glm::vec3(0, 1, 0);
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(program_.uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(program_.uniform("uLightColor"), 1, glm::value_ptr(glm::vec3(s.lightColor)));
  glUniform3fv(program_.uniform("uAmbientSky"), 1, glm::value_ptr(glm::vec3(s.ambientSky)));
  glUniform3fv(program_.uniform("uAmbientGround"), 1, glm::value_ptr(glm::vec3(s.ambientGround)));
  glUniform1f(program_.uniform("uRim"), s.rim);
  glUniform3fv(program_.uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(s.fogColor)));
  // With a start of 50 and an end of 150, a point 100 away is half fogged. An end not beyond the
  // start switches the fog off in the shader.
  glUniform2f(program_.uniform("uFog"), s.fogStart, s.fogEnd);
}

void LitPass::draw(const PrimitiveMesh& mesh, const glm::mat4& model, const Material* material, glm::vec4 tint) {
  // The determinant is the signed volume scale of the model: zero when any axis is flattened,
  // negative when the part is mirrored. Both cases are handled below.
  const float det = glm::determinant(glm::mat3(model));
  // A zero scale hides a part (the fireball before it attacks): nothing to draw or invert.
  if (std::abs(det) < 1e-12f) return;
  // The inverse transpose keeps normals at right angles to their faces under uneven scales.
  // Stretching x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0); the shader restores its length.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  // A renderer without a material shows magenta, so the gap is seen.
  const glm::vec4 color = material ? material->color : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
  // A tile size of 0 on either axis makes the shader use the plain colour, which also keeps it
  // from dividing by zero.
  const glm::vec2 tiles = material ? material->tileSize : glm::vec2(0.0f);
  const glm::vec4 tileColor = material ? material->tileColor : glm::vec4(1.0f);
  glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(normal_, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(color_, 1, glm::value_ptr(color));
  glUniform2fv(tileSize_, 1, glm::value_ptr(tiles));
  glUniform4fv(tileColor_, 1, glm::value_ptr(tileColor));
  glUniform4fv(tint_, 1, glm::value_ptr(tint));
  // Mirrored scales turn the winding inside out.
  glFrontFace(det < 0.0f ? GL_CW : GL_CCW);
  mesh.draw();
  // The winding is GL state that outlives this call, so a mirrored part must not leave it reversed
  // for the next draw.
  glFrontFace(GL_CCW);
}

}  // namespace engine
