// Each body slides by its velocity among the solid colliders that block it; each push takes
// away the velocity into the surface and, by friction, some of the sliding, so bodies come
// to rest.
// Positions are written parents first, so a body below another body in the hierarchy ends
// where its own motion takes it.
#include "engine/physics/body_step.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/slide.h"
#include "engine/physics/vector_checks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace engine {
namespace {

constexpr float kFriction = 0.6f;

struct Motion {
  Rigidbody* body = nullptr;
  glm::vec3 start{0.0f};
  glm::vec3 delta{0.0f};
  int depth = 0;
  std::vector<Shape> shapes;  // its solid colliders
  Bounds bounds;              // around them
};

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

// Static colliders and kinematic bodies block; moving bodies pass through each other.
bool canBlock(const SimulatedCollider& c) { return c.valid && c.solid && (!c.body || c.body->isKinematic); }

glm::vec3 stopInto(glm::vec3 v, glm::vec3 normal) {
  const float into = glm::dot(v, normal);
  if (into >= 0.0f) return v;
  v -= normal * into;
  const float sliding = glm::length(v), drop = kFriction * -into;
  return sliding <= drop ? glm::vec3(0.0f) : v * (1.0f - drop / sliding);
}

glm::vec3 solve(Motion& m, const std::vector<const SimulatedCollider*>& blockers, float dt) {
  Rigidbody& body = *m.body;
  const glm::vec3 motion = body.velocity * dt;
  if (m.shapes.empty()) return motion;
  const Bounds region = m.bounds.encapsulate({m.bounds.center + motion, m.bounds.extents}).expanded(0.01f);
  std::vector<Shape> near;
  for (const auto* c : blockers)
    if (c->bounds.intersects(region) && !(c->body && sameRig(*c->body, body))) near.push_back(c->shape);
  return slide(m.shapes, near, motion,
               {0.0f, [&](glm::vec3 normal) { body.velocity = stopInto(body.velocity, normal); }});
}

}  // namespace

bool stepBodies(const std::vector<SimulatedCollider>& colliders, const std::vector<Rigidbody*>& bodies, float dt,
                glm::vec3 gravity) {
  std::vector<Motion> motions;
  std::unordered_map<const Rigidbody*, std::size_t> index;
  for (Rigidbody* body : bodies) {
    if (body->isKinematic) continue;
    const glm::vec3 start = body->transform().position();
    if (!finite(start)) continue;
    body->integrate(dt, gravity);
    index.emplace(body, motions.size());
    motions.push_back({body, start, glm::vec3(0.0f), depthOf(body->transform()), {}, {}});
  }
  if (motions.empty()) return false;
  std::vector<const SimulatedCollider*> blockers;
  for (const auto& c : colliders) {
    if (canBlock(c)) blockers.push_back(&c);
    const auto it = c.body && c.valid && c.solid ? index.find(c.body) : index.end();
    if (it == index.end()) continue;
    Motion& m = motions[it->second];
    m.bounds = m.shapes.empty() ? c.bounds : m.bounds.encapsulate(c.bounds);
    m.shapes.push_back(c.shape);
  }
  for (Motion& m : motions) m.delta = solve(m, blockers, dt);
  std::stable_sort(motions.begin(), motions.end(), [](const Motion& a, const Motion& b) { return a.depth < b.depth; });
  for (const Motion& m : motions) m.body->transform().setPosition(m.start + m.delta);
  return true;
}

}  // namespace engine
