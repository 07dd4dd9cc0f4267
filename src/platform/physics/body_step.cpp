// Each body slides by its velocity among the solid colliders that block it; each push takes
// away the velocity into the surface and, by friction, some of the sliding, so bodies come
// to rest.
// Positions are written parents first, so a body below another body in the hierarchy ends
// where its own motion takes it.
#include "platform/physics/body_step.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/slide.h"
#include "platform/physics/vector_checks.h"
#include "platform/transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Moves the non-kinematic bodies through one time step in three passes: stepBodies integrates the
// velocities and notes the start positions, solve turns each velocity into a displacement cut
// short by blocking shapes, and only then are positions written. Solving reads the shapes as they
// were passed in, so no body sees another's new place. The result is true when at least one body
// took part, even if it did not move.
constexpr float kFriction = 0.6f;

struct Motion {
  Rigidbody* body = nullptr;
  glm::vec3 start{0.0f};
  glm::vec3 delta{0.0f};
  int depth = 0;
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

// A collider without a body blocks, one on a kinematic body blocks unless the two bodies are
// ancestor and descendant, and one on another dynamic body does not, so dynamic bodies pass
// through each other.
bool blocks(const SimulatedCollider& c, const Rigidbody& body) {
  if (!c.valid || !c.solid || c.body == &body) return false;
  if (!c.body) return true;
  return c.body->isKinematic && !sameRig(*c.body, body);
}

glm::vec3 stopInto(glm::vec3 v, glm::vec3 normal) {
  const float into = glm::dot(v, normal);
  if (into >= 0.0f) return v;
  v -= normal * into;
  // For v (3, -2, 0) and normal (0, 1, 0), 3 of sliding is left and drop is 0.6 * 2 = 1.2, so 1.8
  // remains; a sliding of 1 would end at zero. The <= also keeps a sliding of 0 away from the
  // division.
  const float sliding = glm::length(v), drop = kFriction * -into;
  return sliding <= drop ? glm::vec3(0.0f) : v * (1.0f - drop / sliding);
}

glm::vec3 solve(Rigidbody& body, const std::vector<SimulatedCollider>& all, float dt) {
  std::vector<Shape> own, near;
  Bounds region;
  for (const auto& c : all) {
    if (!c.valid || !c.solid || c.body != &body) continue;
    region = own.empty() ? c.bounds : region.encapsulate(c.bounds);
    own.push_back(c.shape);
  }
  const glm::vec3 motion = body.velocity * dt;
  if (own.empty()) return motion;
  region = region.encapsulate({region.center + motion, region.extents}).expanded(0.01f);
  for (const auto& c : all)
    if (blocks(c, body) && c.bounds.intersects(region)) near.push_back(c.shape);
  return slide(own, near, motion, {0.0f, [&](glm::vec3 normal) { body.velocity = stopInto(body.velocity, normal); }});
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
  // Each start was read before any write, so a child lands at its own target even after its
  // parent's move carried it along.
  for (const Motion& m : motions) m.body->transform().setPosition(m.start + m.delta);
  return true;
}

}  // namespace engine
