// Draws a world into the bound framebuffer: every enabled camera by depth (lit primitives
// shaped by colliders, sprites, particle billboards), then the screen-space UI canvases.
#pragma once

#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/translucent_pass.h"
#include "engine/render/gl/ui_renderer.h"

#include <glm/mat4x4.hpp>

#include <filesystem>
#include <string>

namespace engine {

class World;
class Camera;
class Collider;
class MeshRenderer;
class Transform;

class GlRenderer {
 public:
  // Needs a current GL ES 3 context. A missing font is logged once; texts are then drawn
  // as boxes, one a letter.
  explicit GlRenderer(const std::filesystem::path& font = FontAtlas::kDefaultFont);
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  // Into a target of `width` x `height` pixels: the world's screen, scaled to fit.
  void draw(World& world, int width, int height);

  glm::vec4 clearColor{0.53f, 0.74f, 0.92f, 1.0f};  // the sky behind the level

 private:
  void drawCamera(World& world, const Camera& camera, bool first);
  void drawMeshes(World& world, const glm::mat4& viewProjection);
  void drawTranslucentMeshes(const Camera& camera, const glm::mat4& viewProjection);
  void drawPrimitive(const MeshRenderer& renderer, const Collider& collider, const glm::mat4& viewProjection);
  void drawMesh(const PrimitiveMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection, glm::vec4 color);
  void drawSprites(World& world, const glm::mat4& viewProjection);
  void drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);

  GlProgram lit_;
  FlatPass flat_;
  TranslucentPass translucent_;
  PrimitiveMesh cube_{PrimitiveShape::Cube};
  PrimitiveMesh sphere_{PrimitiveShape::Sphere};
  PrimitiveMesh cylinder_{PrimitiveShape::Cylinder};
  FontAtlas font_;
  UiRenderer ui_{flat_, font_};
  glm::vec2 toTarget_{1.0f};  // target pixels per screen pixel
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
