// One triangle over the whole view; each corner carries its direction into the world.
#include "engine/render/gl/sky_pass.h"

#include "engine/render/render_settings.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

namespace {

// Points on the far plane are linear in screen position, so their directions interpolate.
constexpr const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aDirection;
out vec3 vDirection;
void main() {
  vDirection = aDirection;
  gl_Position = vec4(aCorner, 1.0, 1.0);
})";

struct Corner {
  glm::vec2 position;
  glm::vec3 direction;
};

constexpr glm::vec2 kCorners[3] = {{-1.0f, -1.0f}, {3.0f, -1.0f}, {-1.0f, 3.0f}};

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
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::build(std::string& error) {
  if (!program_.build(kSkyVertex, kSkyFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), reinterpret_cast<void*>(sizeof(glm::vec2)));
  glBindVertexArray(0);
  return true;
}

void SkyPass::draw(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& s) {
  // On the far plane, after the opaque parts: only the pixels they left uncovered are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  program_.use();
  const glm::mat4 inverse = glm::inverse(viewProjection);
  Corner corners[3];
  float longest = 1e-6f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec4 far = inverse * glm::vec4(kCorners[i], 1.0f, 1.0f);
    corners[i] = {kCorners[i], glm::vec3(far) / far.w - eye};
    longest = std::max(longest, glm::length(corners[i].direction));
  }
  // Far planes lie hundreds of metres off: mediump would overflow squaring that. One common
  // factor keeps the directions linear across the screen.
  for (Corner& c : corners) c.direction /= longest;
  glUniform3fv(program_.uniform("uTop"), 1, glm::value_ptr(glm::vec3(s.skyTop)));
  glUniform3fv(program_.uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(s.skyHorizon)));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
