// The lit shader and what it is told per camera and per part.
#include "engine/render/gl/lit_pass.h"

#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Each part is an instance: what differs between parts comes in per instance, so a level's
// road tiles and bricks of one mesh are one draw.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormal;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec2 iTileSize;
layout(location = 11) in vec4 iTileColor;
layout(location = 12) in vec4 iTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec2 vTileSize;
flat out vec4 vTileColor;
flat out vec4 vTint;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = iNormal * aNormal;
  vColor = iColor;
  vTileSize = iTileSize;
  vTileColor = iTileColor;
  vTint = iTint;
  gl_Position = uViewProjection * world;
})";

// World positions reach hundreds of metres down the road: highp keeps the tiles steady there.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vTileSize;
flat in vec4 vTileColor;
flat in vec4 vTint;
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
  vec2 cell = p / vTileSize;
  vec2 width = fwidth(cell);
  float far = clamp(max(width.x, width.y) * 4.0 - 1.0, 0.0, 1.0);
  float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
  vec2 toEdge = min(fract(cell), 1.0 - fract(cell)) / max(width, vec2(1e-4));
  float joint = 1.0 - clamp(min(toEdge.x, toEdge.y) - 0.5, 0.0, 1.0);
  vec3 c = mix(base, vTileColor.rgb, mix(checker, 0.5, far));
  return c * (1.0 - 0.3 * joint * (1.0 - far));
}

void main() {
  vec3 n = normalize(vNormal);
  vec3 base = vTileSize.x > 0.0 && vTileSize.y > 0.0 ? tiled(vColor.rgb, n) : vColor.rgb;
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uEye - vWorld);
  // Upward faces get no rim: the road seen far off at a grazing angle stays the road.
  float edge = 1.0 - max(dot(n, toEye), 0.0);
  float rim = uRim * edge * edge * edge * clamp(1.0 - n.y, 0.0, 1.0);
  vec3 lit = base * (ambient + uLightColor * diffuse) + rim * uAmbientSky;
  lit = mix(lit, vTint.rgb, vTint.a);
  float fog = uFog.y > uFog.x ? clamp((length(uEye - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
})";

}  // namespace

LitPass::LitPass() = default;
// If build() never ran or the shader failed, the name is still 0, which GL ignores on delete. The
// context that made the buffer must still be current here.
LitPass::~LitPass() { glDeleteBuffers(1, &instances_); }

// The buffer is made only once the shader has built, so a failure leaves `instances_` at 0 and the
// reason in `error`. begin() and draw() rely on this having returned true.
bool LitPass::build(std::string& error) {
  if (!program_.build(kLitVertex, kLitFragment, error)) return false;
  glGenBuffers(1, &instances_);
  return true;
}

// Uniform values stay with the program, so one call serves all of a camera's draws. draw() doesn't
// select the program itself: if another pass has selected its own since, this must run again
// first.
void LitPass::begin(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& s) {
  program_.use();
  const float lightLength = glm::length(s.lightDirection);
  // The shader takes the dot product with this vector as the cosine of the angle, so it must have
  // length 1: (0, 3, 4) becomes (0, 0.6, 0.8). A direction of almost no length would divide by
  // zero, so the light then comes from straight above.
  const glm::vec3 toLight = lightLength > 1e-6f ? s.lightDirection / lightLength : glm::vec3(0, 1, 0);
  glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(program_.uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(program_.uniform("uLightColor"), 1, glm::value_ptr(glm::vec3(s.lightColor)));
  glUniform3fv(program_.uniform("uAmbientSky"), 1, glm::value_ptr(glm::vec3(s.ambientSky)));
  glUniform3fv(program_.uniform("uAmbientGround"), 1, glm::value_ptr(glm::vec3(s.ambientGround)));
  glUniform1f(program_.uniform("uRim"), s.rim);
  glUniform3fv(program_.uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(s.fogColor)));
  // The shader fogs linearly between the two distances: with 20 and 100, a point 60 away is half
  // fog. An end not beyond the start turns the fog off.
  glUniform2f(program_.uniform("uFog"), s.fogStart, s.fogEnd);
}

// Normals go through the inverse transpose, because under uneven scale the model matrix would tilt
// them off their surface: scaled by (2, 1, 1), the slope normal (1, 1, 0) must become (0.5, 1, 0),
// not (2, 1, 0). The shader normalizes the result. Without a material the tile size is 0, which
// also switches the tiles off.
std::optional<LitInstance> LitPass::instanceOf(const glm::mat4& model, const Material* material, glm::vec4 tint) {
  // The determinant of the 3x3 part is the volume scale, whatever the translation. It is negative
  // when an odd number of axes is flipped: (-1, 1, 1) gives -1, while (-1, -1, 1) gives 1 and
  // keeps its winding. An even scale below about 0.0001 falls under the limit that follows.
  const float det = glm::determinant(glm::mat3(model));
  // A zero scale hides a part (the fireball before it attacks): nothing to draw or invert.
  if (std::abs(det) < 1e-12f) return std::nullopt;
  // A renderer without a material shows magenta, so the gap is seen.
  return LitInstance{.model = model,
                     .normal = glm::transpose(glm::inverse(glm::mat3(model))),
                     .color = material ? material->color : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f),
                     .tileSize = material ? material->tileSize : glm::vec2(0.0f),
                     .tileColor = material ? material->tileColor : glm::vec4(1.0f),
                     .tint = tint,
                     .mirrored = det < 0.0f};
}

void LitPass::draw(const PrimitiveMesh& mesh, std::span<const LitInstance> instances) {
  if (instances.empty()) return;
  // The mesh's vertex array comes first, since it records the attribute setup below. Each mesh has
  // its own, so the setup is repeated for every draw.
  mesh.bind();
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // Replaces the whole store, so the driver can hand out fresh memory instead of waiting for an
  // earlier draw that still reads the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
  // The stride is the whole LitInstance, so `mirrored` and any padding are stepped over. Divisor 1
  // moves on once per instance rather than once per vertex. The pointer call also captures the
  // buffer bound at that moment, so `instances_` must be bound before it.
  const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(LitInstance), reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute takes one location per column: the mat4 fills 2 to 5, and its last column
  // is read 48 bytes into `model`.
  for (GLuint column = 0; column < 4; ++column)
    attribute(2 + column, 4, offsetof(LitInstance, model) + column * sizeof(glm::vec4));
  // The mat3 fills locations 6 to 8, its columns one vec3 apart.
  for (GLuint column = 0; column < 3; ++column)
    attribute(6 + column, 3, offsetof(LitInstance, normal) + column * sizeof(glm::vec3));
  // These locations must match the layout numbers in kLitVertex; a new per-instance field needs a
  // change in both places.
  attribute(9, 4, offsetof(LitInstance, color));
  attribute(10, 2, offsetof(LitInstance, tileSize));
  attribute(11, 4, offsetof(LitInstance, tileColor));
  attribute(12, 4, offsetof(LitInstance, tint));
  // Mirrored scales turn the winding inside out; a batch holds one winding.
  glFrontFace(instances.front().mirrored ? GL_CW : GL_CCW);
  mesh.drawInstances(static_cast<GLsizei>(instances.size()));
  // Winding is global GL state: left at GL_CW, it would turn front and back round for whatever is
  // drawn next.
  glFrontFace(GL_CCW);
}

}  // namespace engine
