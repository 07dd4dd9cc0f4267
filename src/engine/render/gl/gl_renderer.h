// Draws a world into the bound framebuffer: every enabled camera by depth (the sky, lit
// primitives shaped by colliders, blob shadows, sprites, particle billboards), then the
// screen-space UI canvases.
#pragma once

#include "engine/render/gl/flat_pass.h"
#include "engine/render/gl/font_atlas.h"
#include "engine/render/gl/lit_pass.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/shadow_pass.h"
#include "engine/render/gl/sky_pass.h"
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
class Primitive;
class RenderSettings;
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

 private:
  void drawCamera(World& world, const Camera& camera, bool first);
  void drawMeshes(World& world, const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);
  void drawTranslucentMeshes(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings);
  void drawRenderer(const MeshRenderer& renderer);
  void drawPrimitive(const MeshRenderer& renderer, const Collider& collider);
  void drawShape(const MeshRenderer& renderer, const Primitive& shape);
  void drawSprites(World& world, const glm::mat4& viewProjection);
  void drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);

  LitPass lit_;
  SkyPass sky_;
  FlatPass flat_;
  ShadowPass shadows_{flat_};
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
