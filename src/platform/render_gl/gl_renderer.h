// Draws a world into the bound framebuffer: every enabled camera by depth (lit primitives
// shaped by colliders, sprites, particle billboards), then the screen-space UI canvases.
#pragma once

#include "platform/render_gl/font_atlas.h"
#include "platform/render_gl/gl_program.h"
#include "platform/render_gl/primitive_mesh.h"
#include "platform/render_gl/quad_batch.h"
#include "platform/render_gl/texture_cache.h"

#include <glm/mat4x4.hpp>

#include <string>

namespace engine {

class World;
class Camera;
class Collider;
class MeshRenderer;
class Transform;
class Graphic;

class GlRenderer {
 public:
  // Needs a current GL ES 3 context. A missing font is logged once; text is then left out.
  GlRenderer();
  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  void draw(World& world, int width, int height);

  glm::vec4 clearColor{0.53f, 0.74f, 0.92f, 1.0f};  // the sky behind the level

 private:
  void drawCamera(World& world, const Camera& camera, bool first);
  void drawMeshes(World& world, const glm::mat4& viewProjection);
  void drawPrimitive(const MeshRenderer& renderer, const Collider& collider, const glm::mat4& viewProjection);
  void drawMesh(const PrimitiveMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection, glm::vec4 color);
  void drawSprites(World& world, const glm::mat4& viewProjection);
  void drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);
  void drawUi(World& world, int width, int height);
  void drawUiTree(Transform& node);
  void drawGraphic(Graphic& graphic);
  void flushQuads(GLuint texture, int mode);

  GlProgram lit_;
  GlProgram flat_;
  PrimitiveMesh cube_{PrimitiveShape::Cube};
  PrimitiveMesh sphere_{PrimitiveShape::Sphere};
  PrimitiveMesh cylinder_{PrimitiveShape::Cylinder};
  QuadBatch quads_;
  TextureCache textures_;
  FontAtlas font_;
  glm::mat4 uiProjection_{1.0f};
  bool ready_ = false;
  std::string error_;
};

}  // namespace engine
