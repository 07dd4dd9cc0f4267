// The frame: cameras in depth order; opaque parts, the sky behind them (first camera), the
// shadows, the see-through parts, then the blended flat things (sprites, particles), then the
// screen items over the whole target.
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/render/gl/translucent_pass.h"
#include "engine/render/render_settings.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>

namespace engine {

namespace {

// The view's six clipping planes, each as (normal, offset) with the inside positive.
std::array<glm::vec4, 6> clipPlanes(const glm::mat4& viewProjection) {
  const glm::mat4 m = glm::transpose(viewProjection);
  std::array<glm::vec4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (glm::vec4& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
  return planes;
}

// Whether a unit mesh under `model` could reach the view: its bounding sphere against each
// plane. The road behind the camera and a level outside the drawing camera's box are
// left out before the rasteriser transforms their every vertex.
bool mayShow(const std::array<glm::vec4, 6>& planes, const glm::mat4& model) {
  // Every unit mesh fits inside the sphere round the unit cube.
  const float radius = 0.8661f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                           glm::length(glm::vec3(model[2]))});
  const glm::vec3 centre(model[3]);
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

// A part as the opaque pass orders it: by mesh and winding, then by distance from the eye.
struct KeyedInstance {
  int group;  // the mesh kind twice over, plus one when mirrored
  float distance;
  LitInstance instance;
};

// One draw per mesh and winding; nearest first within it, so the depth test spares the
// shading of what lies behind.
std::vector<KeyedInstance> drawingOrder(const CameraDraw& camera) {
  std::vector<KeyedInstance> keyed;
  keyed.reserve(camera.opaque.size());
  const std::array<glm::vec4, 6> planes = clipPlanes(camera.viewProjection);
  for (const MeshDraw& mesh : camera.opaque) {
    if (!mayShow(planes, mesh.model)) continue;
    const auto instance = LitPass::instanceOf(mesh.model, mesh.material, mesh.tint);
    if (!instance) continue;
    const glm::vec3 d = glm::vec3(mesh.model[3]) - camera.eye;
    keyed.push_back({static_cast<int>(mesh.mesh) * 2 + (instance->mirrored ? 1 : 0), glm::dot(d, d), *instance});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const KeyedInstance& a, const KeyedInstance& b) {
    return a.group != b.group ? a.group < b.group : a.distance < b.distance;
  });
  return keyed;
}

}  // namespace

GlRenderer::GlRenderer(const std::filesystem::path& font) {
  // A shader that fails leaves ready_ false and turns draw() into a no-op, whereas a missing font
  // further down does not stop rendering.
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
  const std::vector<KeyedInstance> keyed = drawingOrder(camera);
  for (std::size_t first = 0; first < keyed.size();) {
    std::size_t end = first;
    instances_.clear();
    for (; end < keyed.size() && keyed[end].group == keyed[first].group; ++end) instances_.push_back(keyed[end].instance);
    lit_.draw(meshOf(static_cast<MeshKind>(keyed[first].group / 2)), instances_);
    first = end;
  }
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

void GlRenderer::drawMesh(const MeshDraw& mesh) {
  if (const auto instance = LitPass::instanceOf(mesh.model, mesh.material, mesh.tint))
    lit_.draw(meshOf(mesh.mesh), std::span(&*instance, 1));
}

void GlRenderer::drawSprites(const CameraDraw& camera) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(camera.viewProjection);
  for (const SpriteDraw& s : camera.sprites) flat_.sprite(*s.sprite, s.corners, s.color);
  flat_.flush();
}

// Soft round dots in one batch, blended, depth tested but not written.
void GlRenderer::drawDots(const std::vector<DotDraw>& dots, const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(viewProjection);
  QuadBatch& batch = flat_.batch(0, FlatMode::Dot);
  for (const DotDraw& dot : dots) batch.add(dot.corners, {0, 0}, {1, 1}, dot.color);
  flat_.flush();
}

}  // namespace engine
