// The frame: cameras in depth order; opaque primitives, the sky behind them (first camera), the
// shadows, the see-through primitives, then the blended flat things (sprites, particles), then
// the UI over the whole target.
#include "engine/render/gl/gl_renderer.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visual_scale.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace engine {

namespace {

// Turns a world into GL calls, camera by camera, then lays the UI over the result. Each camera
// yields one view-projection and one eye position that all its passes share. The opaque pass fills
// the depth buffer and sets see-through renderers aside; they are drawn after the sky and shadows,
// and sprites and particles blend in last. That order matters, because the later passes test
// against depth the opaque parts wrote. Parts take their shape from a collider or, failing that, a
// primitive, and are drawn as scaled unit meshes.
glm::mat4 viewOf(const Transform& t) {
  // Only position and rotation go in, so a scale on the camera's transform does not stretch the
  // picture.
  return glm::inverse(glm::translate(glm::mat4(1.0f), t.position()) * glm::toMat4(t.rotation()));
}

glm::mat4 projectionOf(const Camera& camera) {
  const float aspect = camera.aspect();
  if (camera.orthographic) {
    // The size is half the visible height: 5 at an aspect of 2 shows 20 by 10 world units.
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
}

// Only the first material counts. Null is a valid answer, which the lit pass shows as magenta.
const Material* materialOf(const MeshRenderer& renderer) {
  return renderer.sharedMaterials.empty() ? nullptr : renderer.sharedMaterials.front().get();
}

bool isTranslucent(const MeshRenderer& renderer) {
  const Material* material = materialOf(renderer);
  return material && TranslucentPass::isTranslucent(material->color.a);
}

// The scene's first active settings, else the defaults.
const RenderSettings& settingsOf(World& world) {
  // Static, so the reference handed out stays valid after the call.
  static const RenderSettings defaults;
  const RenderSettings* s = world.findFirst<RenderSettings>();
  return s ? *s : defaults;
}

// The rotation taking the unit cylinder's y axis onto a capsule's direction.
glm::mat4 capsuleAxis(CapsuleDirection d) {
  switch (d) {
    // This quarter turn takes +y to -x, which is as good as +x because a capsule is the same at
    // both ends.
    case CapsuleDirection::X: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(0, 0, 1));
    case CapsuleDirection::Z: return glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    case CapsuleDirection::Y: break;
  }
  return glm::mat4(1.0f);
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

void GlRenderer::draw(World& world, int width, int height) {
  if (!ready_) return;
  const Screen& screen = world.screen();
  // A 1920 pixel wide screen drawn into a 960 pixel target gives 0.5. The lower bound of 1 avoids
  // dividing by zero on an empty screen.
  toTarget_ = {static_cast<float>(width) / static_cast<float>(std::max(1, screen.width)),
               static_cast<float>(height) / static_cast<float>(std::max(1, screen.height))};
  glViewport(0, 0, width, height);
  const glm::vec4 clearColor = settingsOf(world).skyHorizon;
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  std::vector<Camera*> cameras = world.findAll<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  // Stable, so cameras of equal depth keep the order the world lists them in. The front one after
  // sorting is the one that draws the sky.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) drawCamera(world, *camera, camera == cameras.front());
  // Each camera has set its own viewport, so the full one is restored before the UI.
  glViewport(0, 0, width, height);
  ui_.draw(world);
}

void GlRenderer::drawCamera(World& world, const Camera& camera, bool first) {
  // Given in screen pixels, hence the scaling to target pixels before it becomes a viewport.
  const Rect px = camera.pixelRect();
  const glm::vec2 lo = px.min() * toTarget_, size = px.size() * toTarget_;
  glViewport(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(size.x),
             static_cast<GLsizei>(size.y));
  // Later cameras draw over what is there, as an overlay with its own depth.
  if (!first) glClear(GL_DEPTH_BUFFER_BIT);
  // The shake moves only what is drawn; the camera stays where its rig put it. Every pass
  // below gets the same shaken view, so the sky and the shadows move with the level.
  const glm::mat4 view = shakeOffset(camera, world.clock().time) * viewOf(camera.transform());
  const glm::mat4 viewProjection = projectionOf(camera) * view;
  // Taken from the shaken view rather than the transform, so rim light and fog match the picture
  // being drawn.
  const glm::vec3 eye = glm::vec3(glm::inverse(view)[3]);
  const RenderSettings& settings = settingsOf(world);
  drawMeshes(world, viewProjection, eye, settings);
  if (first) sky_.draw(viewProjection, eye, settings);
  shadows_.draw(world, viewProjection, eye, settings);
  drawTranslucentMeshes(viewProjection, eye, settings);
  drawSprites(world, viewProjection);
  drawParticles(world, camera, viewProjection);
}

void GlRenderer::drawMeshes(World& world, const glm::mat4& viewProjection, glm::vec3 eye,
                            const RenderSettings& settings) {
  glEnable(GL_DEPTH_TEST);
  // Depth writes must be on here, since every later pass of this camera is hidden by what these
  // parts leave in the depth buffer.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  lit_.begin(viewProjection, eye, settings);
  for (const MeshRenderer* renderer : world.findAll<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    // Held parts wait in translucent_ until drawTranslucentMeshes; drawn now, they would blend
    // with a background that is not finished.
    if (isTranslucent(*renderer))
      translucent_.hold(*renderer);
    else
      drawRenderer(*renderer);
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderer::drawTranslucentMeshes(const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings) {
  // Other passes have run since drawMeshes, so the lit shader and its camera values are bound
  // again.
  lit_.begin(viewProjection, eye, settings);
  translucent_.draw(eye, [&](const MeshRenderer& renderer) { drawRenderer(renderer); });
}

// A collider wins over a primitive when an object has both, and an object with neither draws
// nothing.
void GlRenderer::drawRenderer(const MeshRenderer& renderer) {
  if (const Collider* collider = renderer.getComponent<Collider>())
    drawPrimitive(renderer, *collider);
  else if (const Primitive* shape = renderer.getComponent<Primitive>())
    drawShape(renderer, *shape);
}

void GlRenderer::drawShape(const MeshRenderer& renderer, const Primitive& shape) {
  // Vertices are scaled by the size first and then moved by the centre, so the centre is an offset
  // in local units that the size does not multiply.
  const glm::mat4 model = glm::scale(
      VisualScale::of(renderer.transform()) * glm::translate(renderer.transform().localToWorld(), shape.center),
      shape.size);
  // Any kind other than sphere or cylinder falls through to the cube.
  const PrimitiveMesh& mesh = shape.shape == PrimitiveKind::Sphere     ? sphere_
                              : shape.shape == PrimitiveKind::Cylinder ? cylinder_
                                                                       : cube_;
  lit_.draw(mesh, model, materialOf(renderer), renderer.tint);
}

void GlRenderer::drawPrimitive(const MeshRenderer& renderer, const Collider& collider) {
  const Material* material = materialOf(renderer);
  const glm::vec4 tint = renderer.tint;
  // The collider is the part's shape; a visual scale above it only changes how it is drawn.
  const glm::mat4 base =
      VisualScale::of(renderer.transform()) * glm::translate(renderer.transform().localToWorld(), collider.center);
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    lit_.draw(cube_, glm::scale(base, box->size), material, tint);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // The unit sphere has radius 0.5, so the scale is the diameter.
    lit_.draw(sphere_, glm::scale(base, glm::vec3(sphere->radius * 2.0f)), material, tint);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const glm::mat4 axis = base * capsuleAxis(capsule->direction);
    // The height includes both round ends. Height 2 with radius 0.5 gives a shaft of 1 and end
    // spheres centred at -0.5 and 0.5. When the height is below the diameter the shaft becomes 0,
    // the lit pass skips the flattened cylinder and the two spheres coincide.
    const float r = capsule->radius, shaft = std::max(0.0f, capsule->height - 2.0f * r);
    lit_.draw(cylinder_, glm::scale(axis, glm::vec3(2.0f * r, shaft, 2.0f * r)), material, tint);
    for (float end : {-0.5f, 0.5f})
      lit_.draw(sphere_, glm::scale(glm::translate(axis, glm::vec3(0, end * shaft, 0)), glm::vec3(2.0f * r)), material,
                tint);
  }
}

void GlRenderer::drawSprites(World& world, const glm::mat4& viewProjection) {
  std::vector<SpriteRenderer*> sprites = world.findAll<SpriteRenderer>();
  // Removing renderers without a sprite here is what allows the loop below to dereference it
  // unchecked.
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->enabled() || !s->sprite; });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  glEnable(GL_DEPTH_TEST);
  // Sprites are hidden by solid parts but write no depth, so among themselves sortingOrder alone
  // decides which is on top.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  flat_.begin(viewProjection);
  for (const SpriteRenderer* s : sprites) {
    const Sprite& sprite = *s->sprite;
    const Bounds b = sprite.bounds();
    const glm::mat4 m = s->transform().localToWorld();
    const glm::vec3 lo = b.min(), hi = b.max();
    // Corners run lower left, lower right, upper right, upper left in the sprite's own z = 0
    // plane, then go to the world.
    const glm::vec3 corners[4] = {
        glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    flat_.sprite(sprite, corners, s->color);
  }
}

void GlRenderer::drawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
  // Building each quad along the camera's right and up axes turns it to face the camera.
  const glm::vec3 right = camera.transform().right(), up = camera.transform().up();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  flat_.begin(viewProjection);
  for (const ParticleSystem* system : world.findAll<ParticleSystem>()) {
    for (const Particle& p : system->particles()) {
      // Fading and shrinking towards the end of its life, so a trail tapers and a burst dies out.
      const float age = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
      // Halfway through its life a particle has 80% of its size and 75% of its alpha; at the end
      // it has 60% and 0.
      const float half = p.size * 0.5f * (1.0f - 0.4f * age);
      const glm::vec3 c = system->worldPosition(p);
      const glm::vec3 r = right * half, u = up * half;
      const glm::vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      flat_.batch().add(corners, {0, 0}, {1, 1}, glm::vec4(glm::vec3(p.colour), p.colour.a * (1.0f - age * age)));
    }
  }
  // The particles of all systems gather in one batch, so a single flush after the loops is enough.
  flat_.flush(0, FlatMode::Dot);
  // glClear obeys the depth mask, so the next camera's depth clear needs writes switched back on.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
