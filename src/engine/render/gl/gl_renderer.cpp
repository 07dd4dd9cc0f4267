// The frame: cameras in depth order; opaque parts, the sky behind them (first camera), the
// shadows, the see-through parts, then the blended flat things (sprites, particles), then the
// screen items over the whole target.
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl/translucent_pass.h"
#include "engine/render/render_settings.h"

#include <algorithm>

namespace engine {

GlRenderer::GlRenderer(const std::filesystem::path& font) {
  if (!lit_.build(error_) || !flat_.build(error_) || !sky_.build(error_)) {
    log::error("RENDER: " + error_);
    return;
  }
  std::string fontError;
  if (!font_.load(font, fontError))
    log::error("RENDER: " + fontError + "; texts are drawn as boxes (install fonts-dejavu-core)");
  ready_ = true;
}

void GlRenderer::draw(const DrawList& list, int width, int height) {
  if (!ready_ || !list.settings) return;
  toTarget_ = {static_cast<float>(width) / static_cast<float>(std::max(1, list.screen.x)),
               static_cast<float>(height) / static_cast<float>(std::max(1, list.screen.y))};
  glViewport(0, 0, width, height);
  const glm::vec4 clearColor = list.settings->skyHorizon;
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (const CameraDraw& camera : list.cameras) drawCamera(camera, *list.settings);
  glViewport(0, 0, width, height);
  ui_.draw(list.screenItems, list.screen);
}

void GlRenderer::drawCamera(const CameraDraw& camera, const RenderSettings& settings) {
  const glm::vec2 lo = camera.pixelRect.min() * toTarget_, size = camera.pixelRect.size() * toTarget_;
  glViewport(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(size.x),
             static_cast<GLsizei>(size.y));
  // Later cameras draw over what is there, as an overlay with its own depth.
  if (!camera.first) glClear(GL_DEPTH_BUFFER_BIT);
  drawOpaque(camera, settings);
  if (camera.first) sky_.draw(camera.viewProjection, camera.eye, settings);
  // Shadows lie on the ground: pulled towards the eye so they win over the surface under them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  drawDots(camera.shadows, camera.viewProjection);
  glDisable(GL_POLYGON_OFFSET_FILL);
  lit_.begin(camera.viewProjection, camera.eye, settings);
  TranslucentPass::draw(camera.translucent, [&](const MeshDraw& mesh) { drawMesh(mesh); });
  drawSprites(camera);
  drawDots(camera.particles, camera.viewProjection);
  glDepthMask(GL_TRUE);
}

void GlRenderer::drawOpaque(const CameraDraw& camera, const RenderSettings& settings) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  lit_.begin(camera.viewProjection, camera.eye, settings);
  for (const MeshDraw& mesh : camera.opaque) drawMesh(mesh);
  glDisable(GL_CULL_FACE);
}

const PrimitiveMesh& GlRenderer::meshOf(MeshKind kind) const {
  switch (kind) {
    case MeshKind::Sphere: return sphere_;
    case MeshKind::Cylinder: return cylinder_;
    case MeshKind::Cube: break;
  }
  return cube_;
}

void GlRenderer::drawMesh(const MeshDraw& mesh) { lit_.draw(meshOf(mesh.mesh), mesh.model, mesh.material, mesh.tint); }

void GlRenderer::drawSprites(const CameraDraw& camera) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(camera.viewProjection);
  for (const SpriteDraw& s : camera.sprites) flat_.sprite(*s.sprite, s.corners, s.color);
}

// Soft round dots in one batch, blended, depth tested but not written.
void GlRenderer::drawDots(const std::vector<DotDraw>& dots, const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(viewProjection);
  for (const DotDraw& dot : dots) flat_.batch().add(dot.corners, {0, 0}, {1, 1}, dot.color);
  flat_.flush(0, FlatMode::Dot);
}

}  // namespace engine
