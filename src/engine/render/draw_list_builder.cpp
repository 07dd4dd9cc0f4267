// Each camera's view, its opaque and see-through parts, the blob shadows on the ground and the
// sprites, in the order the passes draw them.
#include "engine/render/draw_list_builder.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/visual_scale.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

constexpr float kTranslucentAlpha = 0.999f;  // a material colour below it is see-through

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

// The scene's first active settings, else the defaults.
const RenderSettings& settingsOf(World& world) {
  static const RenderSettings defaults;
  const RenderSettings* s = world.findFirst<RenderSettings>();
  return s ? *s : defaults;
}

bool isTranslucent(const MeshRenderer& renderer) {
  const Material* material = renderer.material();
  return material && material->color.a < kTranslucentAlpha;
}

// The unit meshes that draw the renderer's shape where its object is seen.
void addPieces(const MeshRenderer& renderer, std::vector<MeshDraw>& out) {
  const MeshShape& shape = renderer.shape;
  if (shape.kind == MeshShape::Kind::None) return;
  const MeshDraw like{.material = renderer.material(), .tint = renderer.tint};
  // A visual scale above the part changes only how it is drawn, never its shape in the rules.
  const glm::mat4 base =
      VisualScale::of(renderer.transform()) * glm::translate(renderer.transform().localToWorld(), shape.center);
  const auto add = [&](MeshKind mesh, const glm::mat4& model) {
    MeshDraw piece = like;
    piece.mesh = mesh;
    piece.model = model;
    out.push_back(piece);
  };
  switch (shape.kind) {
    case MeshShape::Kind::Box: add(MeshKind::Cube, glm::scale(base, shape.size)); break;
    case MeshShape::Kind::Sphere: add(MeshKind::Sphere, glm::scale(base, shape.size)); break;
    case MeshShape::Kind::Cylinder: add(MeshKind::Cylinder, glm::scale(base, shape.size)); break;
    case MeshShape::Kind::Capsule: {
      const glm::mat4 axis = base * shape.axis;
      const float diameter = shape.size.x, shaft = shape.size.y;
      add(MeshKind::Cylinder, glm::scale(axis, glm::vec3(diameter, shaft, diameter)));
      for (float end : {-0.5f, 0.5f})
        add(MeshKind::Sphere, glm::scale(glm::translate(axis, glm::vec3(0, end * shaft, 0)), glm::vec3(diameter)));
      break;
    }
    case MeshShape::Kind::None: break;
  }
}

void addMeshes(World& world, CameraDraw& camera) {
  for (const MeshRenderer* renderer : world.findAll<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    if (!isTranslucent(*renderer)) {
      addPieces(*renderer, camera.opaque);
      continue;
    }
    TranslucentDraw part{.position = renderer->transform().position()};
    addPieces(*renderer, part.pieces);
    camera.translucent.push_back(std::move(part));
  }
  // Farthest first, so each is blended over what lies behind it.
  std::vector<std::pair<float, std::size_t>> order;
  for (std::size_t i = 0; i < camera.translucent.size(); ++i) {
    const glm::vec3 d = camera.translucent[i].position - camera.eye;
    order.emplace_back(glm::dot(d, d), i);
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TranslucentDraw> sorted;
  sorted.reserve(order.size());
  for (const auto& [distance, i] : order) sorted.push_back(std::move(camera.translucent[i]));
  camera.translucent = std::move(sorted);
}

// ---- shadows

constexpr float kRayLength = 50.0f;
constexpr float kAboveGround = 0.03f;  // keeps the disc off the surface it lies on
constexpr int kMostPartsPassed = 8;

bool within(const Transform* t, const Object* root) {
  for (; t && root; t = t->parent())
    if (&t->object() == root) return true;
  return false;
}

// The first solid surface below the shadow's object that is not part of the figure itself.
std::optional<RaycastHit> groundUnder(World& world, const BlobShadow& shadow) {
  const PhysicsService& physics = world.service<PhysicsService>();
  // Just above the object's origin: a figure's feet stand on the ground it finds.
  Ray ray{shadow.transform().position() + glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f)};
  for (int i = 0; i < kMostPartsPassed; ++i) {
    const auto hit = physics.raycast(ray, kRayLength, shadow.groundMask, QueryTriggers::Ignore);
    if (!hit || !hit->collider) return std::nullopt;
    const Transform* t = &hit->collider->transform();
    if (!within(t, &shadow.object()) && !within(t, shadow.ownParts.get())) return hit;
    // Rays that start inside a collider pass it, so the next try goes on through this part.
    ray.origin = hit->point + ray.direction * 1e-3f;
  }
  return std::nullopt;
}

float fogAt(const RenderSettings& s, float distance) {
  if (s.fogEnd <= s.fogStart) return 0.0f;
  return std::clamp((distance - s.fogStart) / (s.fogEnd - s.fogStart), 0.0f, 1.0f);
}

// A soft dark disc under each shadow's object, smaller and fainter the higher it is.
void addShadows(World& world, CameraDraw& camera, const RenderSettings& settings) {
  for (const BlobShadow* shadow : world.findAll<BlobShadow>()) {
    if (!shadow->enabled() || shadow->fadeHeight <= 0.0f) continue;
    const auto hit = groundUnder(world, *shadow);
    if (!hit) continue;
    const Transform& t = shadow->transform();
    const float height = t.position().y - hit->point.y;
    const float rise = std::clamp(height / shadow->fadeHeight, 0.0f, 1.0f);
    // Drawn where the figure and the ground it stands on are seen, each with its own scale.
    const glm::mat4 figure = VisualScale::of(t);
    const glm::vec3 at = glm::vec3(figure * glm::vec4(t.position(), 1.0f));
    const float ground = glm::vec3(VisualScale::of(hit->collider->transform()) * glm::vec4(hit->point, 1.0f)).y;
    const float grow = 0.5f * (glm::length(glm::vec3(figure[0])) + glm::length(glm::vec3(figure[2])));
    const float r = shadow->radius * grow * (1.0f - 0.5f * rise);
    const glm::vec3 c(at.x, ground + kAboveGround, at.z);
    const float alpha = shadow->opacity * (1.0f - rise) * (1.0f - fogAt(settings, glm::length(c - camera.eye)));
    if (alpha <= 0.0f || r <= 0.0f) continue;
    camera.shadows.push_back({.corners = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r),
                                          c + glm::vec3(-r, 0, r)},
                              .color = {0.0f, 0.0f, 0.0f, alpha}});
  }
}

void addSprites(World& world, CameraDraw& camera) {
  std::vector<SpriteRenderer*> sprites = world.findAll<SpriteRenderer>();
  std::erase_if(sprites, [](const SpriteRenderer* s) { return !s->enabled() || !s->sprite; });
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
  for (const SpriteRenderer* s : sprites) {
    const Sprite& sprite = *s->sprite;
    const Bounds b = sprite.bounds();
    const glm::mat4 m = s->transform().localToWorld();
    const glm::vec3 lo = b.min(), hi = b.max();
    camera.sprites.push_back({.sprite = &sprite,
                              .corners = {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)),
                                          glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))},
                              .color = s->color});
  }
}

CameraDraw viewOf(World& world, const Camera& camera) {
  CameraDraw draw{.pixelRect = camera.pixelRect()};
  // The shake moves only what is drawn; the camera stays where its rig put it. Every pass gets
  // the same shaken view, so the sky and the shadows move with the level.
  const glm::mat4 view = shakeOffset(camera, world.clock().time) * viewOf(camera.transform());
  draw.viewProjection = projectionOf(camera) * view;
  draw.eye = glm::vec3(glm::inverse(view)[3]);
  draw.right = camera.transform().right();
  draw.up = camera.transform().up();
  return draw;
}

}  // namespace

void DrawList::clear() {
  cameras.clear();
  screenItems.clear();
  settings = nullptr;
}

void buildDrawList(World& world, DrawList& list) {
  list.clear();
  list.screen = {world.screen().width, world.screen().height};
  list.settings = &settingsOf(world);
  std::vector<Camera*> cameras = world.findAll<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) {
    CameraDraw& draw = list.cameras.emplace_back(viewOf(world, *camera));
    draw.first = camera == cameras.front();
    addMeshes(world, draw);
    addShadows(world, draw, *list.settings);
    addSprites(world, draw);
  }
}

}  // namespace engine
