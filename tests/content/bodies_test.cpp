// The shipped enemies' deaths: every kind leaves its body in view when it dies, each piece still
// drawn at the size and shape it had on the living body, and moved by the fall; the fireball
// bursts where the barrier stops it.
#include "content_fixture.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive.h"
#include "engine/render/visual_scale.h"
#include "spellstride/enemies/Enemy.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

namespace {

using content_test::ContentTest;

// A piece as the renderer draws it: where its shape's middle is, its size along each of its own
// axes, and which way it is turned.
struct Drawn {
  glm::vec3 centre{0.0f};
  glm::vec3 size{0.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
};

glm::vec3 shapeSize(const engine::MeshRenderer& r) {
  if (const auto* box = r.getComponent<engine::BoxCollider>()) return box->size;
  if (const auto* sphere = r.getComponent<engine::SphereCollider>()) return glm::vec3(2.0f * sphere->radius);
  if (const auto* capsule = r.getComponent<engine::CapsuleCollider>()) {
    glm::vec3 size(2.0f * capsule->radius);
    size[static_cast<int>(capsule->direction)] = capsule->height;
    return size;
  }
  if (const auto* shape = r.getComponent<engine::Primitive>()) return shape->size;
  return glm::vec3(0.0f);
}

glm::vec3 shapeCentre(const engine::MeshRenderer& r) {
  if (const auto* collider = r.getComponent<engine::Collider>()) return collider->center;
  if (const auto* shape = r.getComponent<engine::Primitive>()) return shape->center;
  return glm::vec3(0.0f);
}

Drawn drawnOf(const engine::MeshRenderer& r) {
  const glm::mat4 m = engine::VisualScale::of(r.transform()) * r.transform().localToWorld();
  const glm::vec3 size = shapeSize(r);
  const glm::vec3 axes(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
  return {glm::vec3(m * glm::vec4(shapeCentre(r), 1.0f)), size * axes, r.transform().rotation()};
}

bool turned(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) < 0.999f; }

struct Piece {
  engine::Ref<engine::MeshRenderer> renderer;
  Drawn living;
};

class BodiesTest : public ContentTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Every mesh the living enemy shows on its model (its stand's meshes are not its body).
  static std::vector<Piece> BodyOf(Enemy& enemy) {
    std::vector<Piece> pieces;
    auto* model = enemy.ModelTransform.get();
    if (!model) return pieces;
    for (auto* r : model->getComponentsInChildren<engine::MeshRenderer>())
      if (r->enabled() && r->object().activeInHierarchy())
        pieces.push_back({r->ref<engine::MeshRenderer>(), drawnOf(*r)});
    return pieces;
  }
};

TEST_P(BodiesTest, EveryEnemyFallsInPiecesDrawnAsThePartsTheyCameFrom) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  Steps(1);
  std::map<std::string, std::vector<Piece>> bodies;
  // A ragdoll's pieces, with where each started.
  std::map<std::string, std::vector<std::pair<engine::Ref<engine::Rigidbody>, glm::vec3>>> rigs;
  for (Enemy* enemy : world_.findAll<Enemy>()) {
    if (enemy->GetEnemyType() == EnemyType::FIREBALL) continue;
    const std::string name = enemy->object().name + " at z " + std::to_string(enemy->transform().position().z);
    bodies[name] = BodyOf(*enemy);
    for (auto* body : enemy->ModelTransform->getComponentsInChildren<engine::Rigidbody>())
      rigs[name].emplace_back(body->ref<engine::Rigidbody>(), body->transform().position());
    ASSERT_GE(bodies[name].size(), 6u) << name << " shows a figure of a few parts at least";
    ASSERT_TRUE(enemy->OnHitByProjectile(enemy->GetSusceptibleElement())) << name;
  }
  ASSERT_FALSE(bodies.empty());
  StepSeconds(1.2);  // the fall is over; the body is removed at 2 s
  for (const auto& [name, pieces] : bodies) {
    int moved = 0;
    for (const Piece& piece : pieces) {
      const auto* r = piece.renderer.get();
      ASSERT_NE(r, nullptr) << name << ": a piece was destroyed before the body's removal";
      const std::string what = name + " " + r->object().name;
      EXPECT_TRUE(r->enabled() && r->object().activeInHierarchy()) << what << " is no longer drawn";
      const Drawn dead = drawnOf(*r);
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(dead.size[axis], piece.living.size[axis], 1e-3f * (1.0f + piece.living.size[axis]))
            << what << " is drawn at another size along its axis " << axis;
      if (glm::distance(dead.centre, piece.living.centre) > 0.05f || turned(dead.turn, piece.living.turn)) ++moved;
    }
    EXPECT_EQ(moved, static_cast<int>(pieces.size())) << name << ": pieces left standing where the body stood";
    // The torso, the rig's first piece, comes down: the turns ride on the ragdoll's own flight.
    if (!rigs[name].empty()) {
      const auto& [torso, start] = rigs[name].front();
      EXPECT_LT(torso->transform().position().y, start.y - 0.3f) << name << " " << torso->object().name;
    }
  }
}

// Stopped by the barrier, the fireball goes at once and leaves its burst in the air where it was.
using FireballBurstTest = BodiesTest;

TEST_P(FireballBurstTest, EveryFireballBurstsWhereTheBarrierStopsIt) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  Steps(1);
  int fireballs = 0;
  for (Enemy* fireball : world_.findAll<Enemy>()) {
    if (fireball->GetEnemyType() != EnemyType::FIREBALL) continue;
    ++fireballs;
    auto* burst = fireball->Fireball_ParticlesToPlayOnBarrierHit.get();
    ASSERT_NE(burst, nullptr);
    const glm::vec3 where = fireball->transform().position();
    const engine::Ref<engine::ParticleSystem> left = burst->ref<engine::ParticleSystem>();
    fireball->ActionOnFireballHitBarrier();
    Steps(2);
    ASSERT_NE(left.get(), nullptr) << "the burst went with the fireball";
    EXPECT_GT(left->particles().size(), 10u);
    EXPECT_LT(glm::distance(left->transform().position(), where), 1.0f);
  }
  EXPECT_GT(fireballs, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BodiesTest, ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5"));
INSTANTIATE_TEST_SUITE_P(Shipped, FireballBurstTest, ::testing::Values("Level2", "Level3", "Level5"));

}  // namespace
