// Where each shadow falls, and the discs drawn there in one batch.
#include "engine/render/gl/shadow_pass.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_service.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/gl/flat_pass.h"
#include "engine/render/render_settings.h"
#include "engine/render/visual_scale.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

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

}  // namespace

void ShadowPass::draw(World& world, const glm::mat4& viewProjection, glm::vec3 eye, const RenderSettings& settings) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  flat_.begin(viewProjection);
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
    const float alpha = shadow->opacity * (1.0f - rise) * (1.0f - fogAt(settings, glm::length(c - eye)));
    if (alpha <= 0.0f || r <= 0.0f) continue;
    const glm::vec3 corners[4] = {c + glm::vec3(-r, 0, -r), c + glm::vec3(r, 0, -r), c + glm::vec3(r, 0, r),
                                  c + glm::vec3(-r, 0, r)};
    flat_.batch().add(corners, {0, 0}, {1, 1}, {0.0f, 0.0f, 0.0f, alpha});
  }
  flat_.flush(0, FlatMode::Dot);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace engine
