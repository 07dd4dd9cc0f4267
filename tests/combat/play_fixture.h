// A small lane built in code: the player, enemies, projectiles and the barrier on fixed
// layers, with a record of the gameplay channels. Shared by the combat and enemy tests.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/model/Spell.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/player/PlayerHealthManager.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace play_test {

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kProjectileLayer = 10;
constexpr int kOtherLayer = 11;
constexpr float kFrame = 0.02f;  // exactly one physics step per frame

// Every publication of the channels the combat rules talk through, in order.
struct ChannelLog {
  std::vector<EnemyType> died, hits;
  std::vector<bool> barrier;
  std::vector<Spell*> shown;

  ChannelLog() {
    subscriptions.subscribe<&ChannelLog::onDied>(GameAction::PlayerDied, this);
    subscriptions.subscribe<&ChannelLog::onHit>(GameAction::PlayerGetHit, this);
    subscriptions.subscribe<&ChannelLog::onBarrier>(GameAction::PlayerBarrierStatusChanged, this);
    subscriptions.subscribe<&ChannelLog::onShown>(GameAction::EnemyInRangeToShowCounterSpell, this);
  }
  ChannelLog(const ChannelLog&) = delete;
  ChannelLog& operator=(const ChannelLog&) = delete;

  void onDied(EnemyType t) { died.push_back(t); }
  void onHit(EnemyType t) { hits.push_back(t); }
  void onBarrier(bool up) { barrier.push_back(up); }
  void onShown(Spell* s) { shown.push_back(s); }
  Subscriptions subscriptions;
};

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
  }

  // Everything made inside `make` is created before any creation hook runs, as in a scene
  // file, so references can be filled in first.
  void build(const std::function<void()>& make) {
    world.beginBatch();
    make();
    world.endBatch();
  }

  engine::Object& at(const std::string& name, glm::vec3 position, engine::Object* parent = nullptr, int layer = 0) {
    auto& o = world.createObject(name, parent);
    o.layer = layer;
    o.transform().setPosition(position);
    return o;
  }

  static std::shared_ptr<Spell> spell(SpellElement element, std::string name = "Spell") {
    auto s = std::make_shared<Spell>();
    s->Name = std::move(name);
    s->SpellElement = element;
    return s;
  }

  static engine::LayerMask layers(int layer) { return engine::LayerMask::of({layer}); }

  // The player stands still (no run) with a controller capsule 2 high around y = 1.
  engine::Object& makePlayer(float z) {
    auto& o = at("Player", {0.0f, 1.0f, z}, nullptr, kPlayerLayer);
    o.addComponent<engine::CharacterController>();
    player = &o.addComponent<PlayerController>();
    health = &o.addComponent<PlayerHealthManager>();
    health->EnemyLayerMask = layers(kEnemyLayer);
    return o;
  }

  engine::ParticleSystem& effect(const std::string& name, engine::Object* parent, glm::vec3 position = {}) {
    auto& ps = at(name, position, parent).addComponent<engine::ParticleSystem>();
    ps.playOnAwake = false;
    ps.burstCount = 3;
    ps.emissionRate = 0.0f;
    return ps;
  }

  // An enemy with a model child (its animator), a body box and the given counter-spell.
  // Fireballs fly, so their body is a trigger on a kinematic body.
  Enemy& makeEnemy(EnemyType type, glm::vec3 position, std::shared_ptr<Spell> counter, engine::Object* parent = nullptr,
                   const std::string& name = "Enemy") {
    auto& o = at(name, position, parent, kEnemyLayer);
    auto& model = at(name + "Model", position, &o);
    model.transform().setLocalScale(glm::vec3(2.0f));
    auto& animator = model.addComponent<engine::Animator>();
    animator.controller = world.assets().load<engine::AnimatorController>("Enemies/EnemyAnimator");
    auto& body = o.addComponent<engine::BoxCollider>();
    body.size = {1.0f, 2.0f, 1.0f};
    body.center = {0.0f, 1.0f, 0.0f};
    if (type == EnemyType::FIREBALL) {
      body.isTrigger = true;
      o.addComponent<engine::Rigidbody>().isKinematic = true;
    }
    auto& enemy = o.addComponent<Enemy>();
    enemy.Type = type;
    enemy.ModelTransform = model.ref();
    enemy.CharacterCollider = body.ref<engine::Collider>();
    enemy.CounterSpell = std::move(counter);
    return enemy;
  }

  ProjectileManager& makeProjectile(ProjectileTeam team, SpellElement element, glm::vec3 position) {
    auto& o = at("Projectile", position, nullptr, kProjectileLayer);
    auto& volume = o.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.25f;
    auto& body = o.addComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& projectile = o.addComponent<ProjectileManager>();
    projectile.ProjectileTeam = team;
    projectile.Element = element;
    projectile.EnemyLayerMask = layers(kEnemyLayer);
    projectile.PlayerLayerMask = layers(kPlayerLayer);
    projectile.Speed = 10.0f;
    return projectile;
  }

  // A barrier volume of radius 2 around the player, its particles at scale 2.
  BarrierManager& makeBarrier(engine::Object& playerObject) {
    auto& o = at("Barrier", playerObject.transform().position(), &playerObject);
    auto& volume = o.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 2.0f;
    auto& particles = effect("BarrierParticles", &o, o.transform().position());
    particles.transform().setLocalScale(glm::vec3(2.0f));
    auto& barrier = o.addComponent<BarrierManager>();
    barrier.BarrierParticles = particles.ref<engine::ParticleSystem>();
    barrier.ParticlesOnBarrierDestroy = world.assets().prefab("Enemies/BarrierBreak");
    barrier.ParticlesOnBarierEnd = effect("BarrierEnd", &o, o.transform().position()).ref<engine::ParticleSystem>();
    barrier.ProjectileLayerMask = layers(kProjectileLayer);
    barrier.EnemyLayerMask = layers(kEnemyLayer);
    return barrier;
  }

  void frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }

  static std::string stateOf(const Enemy& enemy) { return enemy.Animator ? enemy.Animator->currentStateName() : ""; }

  engine::World world{std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/play"};
  ChannelLog channels;
  engine::LogCapture logs;
  PlayerController* player = nullptr;
  PlayerHealthManager* health = nullptr;
};

}  // namespace play_test
