// Each body moves by its velocity in pieces no longer than half its thinnest shape, and after
// each piece is pushed out of the solid colliders it entered; the push takes away the
// velocity into the surface and, by friction, some of the sliding, so bodies come to rest.
// Positions are written parents first, so a body below another body in the hierarchy ends
// where its own motion takes it.
#include "platform/physics/body_step.h"

#include "platform/physics/collider.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

constexpr float kFriction = 0.6f;
constexpr float kMaxPieces = 16.0f;
constexpr int kPushPasses = 4;

struct Motion {
  Rigidbody* body = nullptr;
  glm::vec3 start{0.0f};
  glm::vec3 delta{0.0f};
  int depth = 0;
};

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

int depthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

bool isAncestor(const Transform& above, const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent())
    if (p == &above) return true;
  return false;
}

bool sameRig(const Rigidbody& a, const Rigidbody& b) {
  return isAncestor(a.transform(), b.transform()) || isAncestor(b.transform(), a.transform());
}

bool blocks(const SimulatedCollider& c, const Rigidbody& body) {
  if (!c.valid || !c.solid || c.body == &body) return false;
  if (!c.body) return true;
  return c.body->isKinematic && !sameRig(*c.body, body);
}

glm::vec3 stopInto(glm::vec3 v, glm::vec3 normal) {
  const float into = glm::dot(v, normal);
  if (into >= 0.0f) return v;
  v -= normal * into;
  const float sliding = glm::length(v), drop = kFriction * -into;
  return sliding <= drop ? glm::vec3(0.0f) : v * (1.0f - drop / sliding);
}

glm::vec3 solve(Rigidbody& body, const std::vector<SimulatedCollider>& all, float dt) {
  std::vector<const SimulatedCollider*> own, near;
  for (const auto& c : all)
    if (c.valid && c.solid && c.body == &body) own.push_back(&c);
  const glm::vec3 motion = body.velocity * dt;
  if (own.empty()) return motion;

  float thinnest = thickness(own.front()->shape);
  Bounds region = own.front()->bounds;
  for (const auto* c : own) {
    thinnest = std::min(thinnest, thickness(c->shape));
    region = region.encapsulate(c->bounds);
  }
  region = region.encapsulate({region.center + motion, region.extents}).expanded(0.01f);
  for (const auto& c : all)
    if (blocks(c, body) && c.bounds.intersects(region)) near.push_back(&c);

  const float piece = std::max(thinnest * 0.5f, 0.01f);
  const int pieces = static_cast<int>(std::clamp(std::ceil(glm::length(motion) / piece), 1.0f, kMaxPieces));
  glm::vec3 delta(0.0f);
  for (int i = 0; i < pieces; ++i) {
    delta += body.velocity * (dt / static_cast<float>(pieces));
    for (int pass = 0; pass < kPushPasses; ++pass) {
      bool pushed = false;
      for (const auto* mine : own)
        for (const auto* other : near) {
          const auto hit = contact(translated(mine->shape, delta), other->shape);
          if (!hit || hit->depth <= 0.0f) continue;
          delta += hit->normal * hit->depth;
          body.velocity = stopInto(body.velocity, hit->normal);
          pushed = true;
        }
      if (!pushed) break;
    }
  }
  return delta;
}

}  // namespace

bool stepBodies(const std::vector<SimulatedCollider>& colliders, const std::vector<Rigidbody*>& bodies, float dt,
                glm::vec3 gravity) {
  std::vector<Motion> motions;
  for (Rigidbody* body : bodies) {
    if (body->isKinematic) continue;
    const glm::vec3 start = body->transform().position();
    if (!finite(start)) continue;
    body->integrate(dt, gravity);
    motions.push_back({body, start, glm::vec3(0.0f), depthOf(body->transform())});
  }
  if (motions.empty()) return false;
  for (Motion& m : motions) m.delta = solve(*m.body, colliders, dt);
  std::stable_sort(motions.begin(), motions.end(), [](const Motion& a, const Motion& b) { return a.depth < b.depth; });
  for (const Motion& m : motions) m.body->transform().setPosition(m.start + m.delta);
  return true;
}

}  // namespace engine
