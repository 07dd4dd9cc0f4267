// Solid primitives lit by the scene's light: a directional light with ambient from the sky
// above and the ground below, a rim on edges seen side-on, world-space tiles and distance fog.
#pragma once

#include "engine/render/gl/gl_program.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include <optional>
#include <span>
#include <string>

namespace engine {

class Material;
class PrimitiveMesh;
class RenderSettings;

// One part as the shader takes it, laid out as the instance buffer holds it.
struct LitInstance {
  glm::mat4 model{1.0f};   // the unit mesh to the world
  glm::mat3 normal{1.0f};  // its normals to the world
  glm::vec4 color{1.0f};
  glm::vec2 tileSize{0.0f};
  glm::vec4 tileColor{1.0f};
  glm::vec4 tint{0.0f};
  bool mirrored = false;  // a negative scale: its faces wind the other way
};

class LitPass {
 public:
  LitPass();
  ~LitPass();
  LitPass(const LitPass&) = delete;
  LitPass& operator=(const LitPass&) = delete;

  bool build(std::string& error);
  // Binds the shader for a camera at `eye` under `settings`.
  void begin(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);
  // `model` takes the unit mesh to the world; a degenerate one (a hidden part) has none.
  // `tint` pulls the lit colour towards its rgb by its alpha (a hit's flash), under the fog.
  static std::optional<LitInstance> instanceOf(const glm::mat4& model, const Material* material, glm::vec4 tint);
  // One draw of the mesh for all `instances`, which share one winding, in their order.
  void draw(const PrimitiveMesh& mesh, std::span<const LitInstance> instances);

 private:
  GlProgram program_;
  GLuint instances_ = 0;
};

}  // namespace engine
