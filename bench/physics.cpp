// One frame of a level's physics: enemies with body colliders and detector triggers, encounter
// spots, homing projectiles, the running player with its barrier, and falling ragdoll parts.
#include "engine/physics/physics.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <vector>

namespace {

// Builds a level of plain colliders and bodies, without game scripts, and times either whole
// frames or single raycasts in it. The constructor places everything and takes one step before
// measuring; frame() then moves the player and projectiles before it steps the world, so the step
// works on bodies that have just moved. The stored pointers refer to objects living in the world
// and are of use only while it exists.
constexpr float kStep = 0.02f;

struct Level {
  engine::World world;
  engine::CharacterController* player = nullptr;
  std::vector<engine::Object*> projectiles;
  std::vector<engine::Object*> enemies;

  engine::Object& at(const char* name, glm::vec3 position, engine::Object* parent = nullptr) {
    auto& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    return o;
  }
  template <class C>
  C& add(engine::Object& o, bool trigger) {
    auto& c = o.addComponent<C>();
    c.isTrigger = trigger;
    return c;
  }

  Level(int enemyCount, int projectileCount, int ragdollParts) {
    engine::log::setConsoleEnabled(false);
    auto& ground = at("Ground", {0, -0.5f, 0});
    add<engine::BoxCollider>(ground, false).size = {20, 1, 4.0f * enemyCount + 40};
    for (int i = 0; i < enemyCount; ++i) {
      auto& enemy = at("Enemy", {(i % 3 - 1) * 3.0f, 0, 10.0f + 4.0f * i});
      enemy.layer = 9;
      add<engine::CapsuleCollider>(enemy, false).center = {0, 1, 0};
      enemy.addComponent<engine::Rigidbody>().isKinematic = true;
      auto& detector = at("Detector", enemy.transform().position() + glm::vec3(0, 1, -3), &enemy);
      add<engine::BoxCollider>(detector, true).size = {6, 2, 2};
      enemies.push_back(&enemy);
      // One spot for every five enemies, starting with the first: 50 enemies give spots at i = 0,
      // 5, ... 45, ten in all.
      if (i % 5 == 0) {
        auto& spot = at("Spot", {0, 1, 10.0f + 4.0f * i});
        add<engine::BoxCollider>(spot, true).size = {20, 4, 18};
      }
    }
    for (int i = 0; i < ragdollParts; ++i) {
      auto& part = at("Part", {(i % 5) * 0.5f, 1.0f + 0.3f * (i % 4), 12.0f + 0.2f * i});
      add<engine::SphereCollider>(part, false).radius = 0.15f;
      part.addComponent<engine::Rigidbody>().addExplosionForce(50, {0, 1, 12}, 5);
    }
    auto& p = at("Player", {0, 1, 0});
    p.layer = 8;
    player = &p.addComponent<engine::CharacterController>();
    auto& barrier = at("Barrier", {0, 1, 0}, &p);
    add<engine::SphereCollider>(barrier, true).radius = 2;
    for (int i = 0; i < projectileCount; ++i) {
      auto& shot = at("Projectile", {(i % 4) * 1.0f, 1, 2.0f + i});
      add<engine::SphereCollider>(shot, true).radius = 0.3f;
      shot.addComponent<engine::Rigidbody>().isKinematic = true;
      projectiles.push_back(&shot);
    }
    world.step(kStep);
  }

  // What the game does between physics steps: the player runs, projectiles home.
  void frame(int n) {
    player->move({0, 0, 10 * kStep});
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
      auto& t = projectiles[i]->transform();
      // The target shifts by one enemy each frame and wraps round: with 50 enemies, projectile 3
      // aims at enemy 1 in frame 48, as 51 % 50 = 1. The enemy list must not be empty, or the
      // remainder divides by zero.
      const glm::vec3 target = enemies[(i + static_cast<std::size_t>(n)) % enemies.size()]->transform().position();
      const glm::vec3 d = target - t.position();
      // Normalising a zero vector would put NaN into the position, so a projectile already on its
      // target stays put. Otherwise it covers 10 x 0.02 = 0.2 units a frame.
      if (glm::length(d) > 1e-5f) t.translate(glm::normalize(d) * 10.0f * kStep);
    }
    world.step(kStep);
  }
};

void PhysicsFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), 20, static_cast<int>(state.range(1)));
  int n = 0;
  for (auto _ : state) level.frame(n++);
  const auto enemies = state.range(0);
  // Mirrors the constructor and must change with it: two per enemy, the spots rounded up, the
  // ground, the player and its barrier, 20 projectiles and the ragdoll parts. 50 enemies with 30
  // parts give 100 + 10 + 1 + 2 + 20 + 30 = 163.
  state.counters["colliders"] = static_cast<double>(2 * enemies + (enemies + 4) / 5 + 1 + 2 + 20 + state.range(1));
}
BENCHMARK(PhysicsFrame)->Args({50, 0})->Args({50, 30})->Args({200, 0})->Args({800, 0})->Unit(benchmark::kMicrosecond);

void SteeringRaycast(benchmark::State& state) {
  Level level(50, 20, 0);
  engine::RaycastHit hit;
  // The ray falls 10 while advancing 5, so it reaches y = 0 at z = 0. Nothing steps the world
  // during the loop, so each cast meets the same scene.
  const engine::Ray ray{{0, 10, -5}, {0, -1, 0.5f}};
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::raycast(ray, 1000, engine::LayerMask{1u}, hit));
}
BENCHMARK(SteeringRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
