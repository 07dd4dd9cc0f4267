// The frame: cameras in depth order, opaque primitives first, then the see-through ones, then
// the blended flat things, then the UI over the whole target.
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/world.h"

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
  const glm::vec4 base = renderer.sharedMaterials.front()->color;
  return glm::vec4(glm::mix(glm::vec3(base), glm::vec3(renderer.tint), renderer.tint.a), base.a);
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

GlRenderer::GlRenderer(const std::filesystem::path& font) {
  if (!lit_.build(kLitVertex, kLitFragment, error_) || !flat_.build(error_)) {
    log::error("RENDER: " + error_);
    return;
  }
  std::string fontError;
  if (!font_.load(font, fontError))
    log::error("RENDER: " + fontError + "; texts are drawn as boxes (install fonts-dejavu-core)");
  ready_ = true;
}

void GlRenderer::draw(World& world, int width, int height) {
  if (!ready_) return;
  const Screen& screen = world.screen();
  toTarget_ = {static_cast<float>(width) / static_cast<float>(std::max(1, screen.width)),
               static_cast<float>(height) / static_cast<float>(std::max(1, screen.height))};
  glViewport(0, 0, width, height);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<Camera*> cameras = world.findAll<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) drawCamera(world, *camera, camera == cameras.front());
  glViewport(0, 0, width, height);
  ui_.draw(world);
}

void GlRenderer::drawCamera(World& world, const Camera& camera, bool first) {
  const Rect px = camera.pixelRect();
  const glm::vec2 lo = px.min() * toTarget_, size = px.size() * toTarget_;
  glViewport(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  // Later cameras draw over what is there, as an overlay with its own depth.
  if (!first) glClear(GL_DEPTH_BUFFER_BIT);
  // The shake moves only what is drawn; the camera stays where its rig put it.
  const glm::mat4 view = shakeOffset(camera, world.clock().time) * viewOf(camera.transform());
  const glm::mat4 viewProjection = projectionOf(camera) * view;
  drawMeshes(world, viewProjection);
  drawTranslucentMeshes(camera, viewProjection);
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
    if (!collider) continue;
    if (TranslucentPass::isTranslucent(colorOf(*renderer).a))
      translucent_.hold(*renderer);
    else
      drawPrimitive(*renderer, *collider, viewProjection);
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderer::drawTranslucentMeshes(const Camera& camera, const glm::mat4& viewProjection) {
  lit_.use();
  translucent_.draw(camera.transform().position(), [&](const MeshRenderer& renderer) {
    if (const Collider* collider = renderer.getComponent<Collider>()) drawPrimitive(renderer, *collider, viewProjection);
  });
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
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->enabled() || !s->sprite; });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(viewProjection);
  for (const SpriteRenderer* s : sprites) {
    const Sprite& sprite = *s->sprite;
    const Bounds b = sprite.bounds();
    const glm::mat4 m = s->transform().localToWorld();
    const glm::vec3 lo = b.min(), hi = b.max();
    const glm::vec3 corners[4] = {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
                                  glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    flat_.sprite(sprite, corners, s->color);
  }
}

void GlRenderer::drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  flat_.begin(viewProjection);
  for (const ParticleSystem* system : world.findAll<ParticleSystem>()) {
    for (const Particle& p : system->particles()) {
      // Fading and shrinking towards the end of its life, so a trail tapers and a burst dies out.
      const float age = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
      const float half = p.size * 0.5f * (1.0f - 0.4f * age);
      const glm::vec3 c = system->worldPosition(p);
      const glm::vec3 r = right * half, u = up * half;
      const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      flat_.batch().add(corners, {0, 0}, {1, 1}, glm::vec4(glm::vec3(p.colour), p.colour.a * (1.0f - age * age)));
    }
  }
  flat_.flush(0, FlatMode::Dot);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
