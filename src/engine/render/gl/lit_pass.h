// Solid primitives lit by the scene's light: a directional light with ambient from the sky
// above and the ground below, a rim on edges seen side-on, world-space tiles and distance fog.
#pragma once

#include "engine/render/gl/gl_program.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Material;
class PrimitiveMesh;
class RenderSettings;

class LitPass {
 public:
  bool build(std::string& error);
  // Binds the shader for a camera at `eye` under `settings`.
  void begin(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);
  // `model` takes the unit mesh to the world; a degenerate one (a hidden part) draws nothing.
  // `tint` pulls the lit colour towards its rgb by its alpha (a hit's flash), under the fog.
  void draw(const PrimitiveMesh& mesh, const glm::mat4& model, const Material* material, glm::vec4 tint);

 private:
  GlProgram program_;
  // Looked up once: a level draws a few hundred parts a frame.
  GLint model_ = -1, normal_ = -1, color_ = -1, tileSize_ = -1, tileColor_ = -1, tint_ = -1;
};

}  // namespace engine
