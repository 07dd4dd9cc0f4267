// The frame: cameras in depth order, opaque primitives first, then the blended flat things,
// then the UI in screen pixels.
#include "platform/render_gl/gl_renderer.h"

#include "platform/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormal;
out vec3 vNormal;
void main() {
  vNormal = uNormal * aNormal;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  vec3 toLight = normalize(vec3(-0.4, 0.9, -0.5));
  float diffuse = max(dot(normalize(vNormal), toLight), 0.0);
  fragColor = vec4(uColor.rgb * (0.45 + 0.6 * diffuse), uColor.a);
})";

constexpr const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMvp * vec4(aPosition, 1.0);
})";

// Modes: 0 texture times colour, 1 font coverage, 2 plain colour, 3 soft round dot.
constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
  if (uMode == 0) fragColor = texture(uTexture, vUv) * vColor;
  else if (uMode == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  else if (uMode == 2) fragColor = vColor;
  else fragColor = vec4(vColor.rgb, vColor.a * clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0) * 2.0);
  if (fragColor.a <= 0.002) discard;
})";

enum FlatMode { kTextured = 0, kFont = 1, kPlain = 2, kDot = 3 };

glm::mat4 viewOf(const Transform& t) {
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::toMat4(t.rotation()));
}

glm::mat4 projectionOf(const Camera& camera) {
  const float aspect = camera.aspect();
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
}

glm::vec4 colorOf(const MeshRenderer& renderer) {
  if (renderer.sharedMaterials.empty() || !renderer.sharedMaterials.front()) return glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
  return renderer.sharedMaterials.front()->color;
}

// The rotation taking the unit cylinder's y axis onto a capsule's direction.
glm::mat4 capsuleAxis(CapsuleDirection d) {
  switch (d) {
    case CapsuleDirection::X: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y: break;
  }
  return glm::mat4(1.0f);
}

}  // namespace

GlRenderer::GlRenderer() {
  if (!lit_.build(kLitVertex, kLitFragment, error_) || !flat_.build(kFlatVertex, kFlatFragment, error_)) {
    log::error("RENDER: " + error_);
    return;
  }
  std::string fontError;
  if (!font_.load(FontAtlas::kDefaultFont, fontError)) log::error("RENDER: " + fontError + "; texts are not drawn");
  ready_ = true;
}

void GlRenderer::draw(World& world, int width, int height) {
  if (!ready_) return;
  glViewport(0, 0, width, height);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<Camera*> cameras = world.findAll<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) drawCamera(world, *camera, camera == cameras.front());
  drawUi(world, width, height);
}

void GlRenderer::drawCamera(World& world, const Camera& camera, bool first) {
  const Rect px = camera.pixelRect();
  glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
             static_cast<GLsizei>(px.height));
  // Later cameras draw over what is there, as an overlay with its own depth.
  if (!first) glClear(GL_DEPTH_BUFFER_BIT);
  const glm::mat4 viewProjection = projectionOf(camera) * viewOf(camera.transform());
  drawMeshes(world, viewProjection);
  drawSprites(world, viewProjection);
  drawParticles(world, camera, viewProjection);
}

void GlRenderer::drawMeshes(World& world, const glm::mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  lit_.use();
  for (const MeshRenderer* renderer : world.findAll<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    const Collider* collider = renderer->getComponent<Collider>();
    if (collider) drawPrimitive(*renderer, *collider, viewProjection);
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderer::drawPrimitive(const MeshRenderer& renderer, const Collider& collider, const glm::mat4& viewProjection) {
  const glm::vec4 color = colorOf(renderer);
  const glm::mat4 base = glm::translate(renderer.transform().localToWorld(), collider.center);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    drawMesh(cube_, glm::scale(base, box->size), viewProjection, color);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    drawMesh(sphere_, glm::scale(base, glm::vec3(sphere->radius * 2.0f)), viewProjection, color);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const glm::mat4 axis = base * capsuleAxis(capsule->direction);
    const float r = capsule->radius, shaft = std::max(0.0f, capsule->height - 2.0f * r);
    drawMesh(cylinder_, glm::scale(axis, glm::vec3(2.0f * r, shaft, 2.0f * r)), viewProjection, color);
    for (float end : {-0.5f, 0.5f})
      drawMesh(sphere_, glm::scale(glm::translate(axis, glm::vec3(0, end * shaft, 0)), glm::vec3(2.0f * r)),
               viewProjection, color);
  }
}

void GlRenderer::drawMesh(const PrimitiveMesh& mesh, const glm::mat4& model, const glm::mat4& viewProjection,
                          glm::vec4 color) {
  // A zero scale hides a part (the fireball before it attacks): nothing to draw or invert.
  if (std::abs(glm::determinant(glm::mat3(model))) < 1e-12f) return;
  const glm::mat4 mvp = viewProjection * model;
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(lit_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix3fv(lit_.uniform("uNormal"), 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4fv(lit_.uniform("uColor"), 1, glm::value_ptr(color));
  // Mirrored scales turn the winding inside out.
  glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
  mesh.draw();
  glFrontFace(GL_CCW);
}

void GlRenderer::drawSprites(World& world, const glm::mat4& viewProjection) {
  std::vector<SpriteRenderer*> sprites = world.findAll<SpriteRenderer>();
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->enabled() || !s->sprite || !s->sprite->texture; });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const SpriteRenderer* s : sprites) {
    const Sprite& sprite = *s->sprite;
    const Bounds b = sprite.bounds();
    const glm::mat4 m = s->transform().localToWorld();
    const glm::vec3 lo = b.min(), hi = b.max();
    const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
                                  glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    const glm::vec2 size(static_cast<float>(sprite.texture->width()), static_cast<float>(sprite.texture->height()));
    quads_.add(corners, sprite.rect.min() / size, sprite.rect.max() / size, s->color);
    flushQuads(textures_.get(sprite.texture), kTextured);
  }
}

void GlRenderer::drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  for (const ParticleSystem* system : world.findAll<ParticleSystem>()) {
    for (const Particle& p : system->particles()) {
      const glm::vec3 c = system->worldPosition(p);
      const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
      const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      quads_.add(corners, {0, 0}, {1, 1}, p.colour);
    }
  }
  flushQuads(0, kDot);
  glDepthMask(GL_TRUE);
}

void GlRenderer::drawUi(World& world, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  UIRect::layoutAll(world);
  uiProjection_ = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
  flat_.use();
  glUniformMatrix4fv(flat_.uniform("uMvp"), 1, GL_FALSE, glm::value_ptr(uiProjection_));
  std::vector<Canvas*> canvases = world.findAll<Canvas>();
  std::erase_if(canvases, [](const Canvas* c) { return !c->enabled() || c->transform().parent(); });
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : canvases) drawUiTree(canvas->transform());
}

void GlRenderer::drawUiTree(Transform& node) {
  Object& object = node.object();
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->enabled()) drawGraphic(*graphic);
  for (Transform* child : node.children()) drawUiTree(*child);
}

void GlRenderer::drawGraphic(Graphic& graphic) {
  UIRect* rect = graphic.rect();
  if (!rect) return;
  const Rect box = rect->laidOutScreenRect();
  const glm::vec4 color = graphic.drawColor();
  if (color.a <= 0.0f) return;
  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    const glm::vec3 corners[4] = {{box.x, box.y, 0}, {box.x + box.width, box.y, 0},
                                  {box.x + box.width, box.y + box.height, 0}, {box.x, box.y + box.height, 0}};
    const Sprite* sprite = image->sprite.get();
    if (sprite && sprite->texture) {
      const glm::vec2 size(static_cast<float>(sprite->texture->width()), static_cast<float>(sprite->texture->height()));
      quads_.add(corners, sprite->rect.min() / size, sprite->rect.max() / size, color);
      flushQuads(textures_.get(sprite->texture), kTextured);
    } else {
      quads_.add(corners, {0, 0}, {1, 1}, color);
      flushQuads(0, kPlain);
    }
  } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
    const float pixelSize = static_cast<float>(text->fontSize) * text->transform().lossyScale().y;
    font_.layout(quads_, text->text, pixelSize, box, anchorFraction(text->alignment), color);
    flushQuads(font_.texture(), kFont);
  }
}

void GlRenderer::flushQuads(GLuint texture, int mode) {
  if (quads_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(flat_.uniform("uTexture"), 0);
  glUniform1i(flat_.uniform("uMode"), mode);
  quads_.flush();
}

}  // namespace engine
