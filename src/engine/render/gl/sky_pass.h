// The sky behind a camera's view: a gradient from the horizon colour up to the top colour,
// by the height of each pixel's view direction, drawn on the far plane behind the opaque parts.
#pragma once

#include "engine/render/gl/gl_program.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace engine {

class RenderSettings;

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool build(std::string& error);
  void draw(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);

 private:
  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
};

}  // namespace engine
