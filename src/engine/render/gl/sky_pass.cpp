// One triangle over the whole view; each corner knows its direction into the world.
#include "engine/render/gl/sky_pass.h"

#include "engine/render/render_settings.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

// Points on the far plane are linear in screen position, so their directions interpolate.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverse;
uniform vec3 uEye;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverse * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w - uEye;
  gl_Position = vec4(corner, 1.0, 1.0);
})";

constexpr const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  float up = clamp(normalize(vDirection).y, 0.0, 1.0);
  fragColor = vec4(mix(uHorizon, uTop, sqrt(up)), 1.0);
})";

}  // namespace

SkyPass::SkyPass() = default;
SkyPass::~SkyPass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::build(std::string& error) {
  if (!program_.build(kSkyVertex, kSkyFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  return true;
}

void SkyPass::draw(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& s) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  program_.use();
  glUniformMatrix4fv(program_.uniform("uInverse"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(program_.uniform("uEye"), 1, glm::value_ptr(eye));
  glUniform3fv(program_.uniform("uTop"), 1, glm::value_ptr(glm::vec3(s.skyTop)));
  glUniform3fv(program_.uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(s.skyHorizon)));
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
