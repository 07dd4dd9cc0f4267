// One frame of a level in play: the player with its caster and barrier, enemies of every kind
// with animators, detectors and pedestals under one container, and homing projectiles.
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
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/EnemyPlayerDetector.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/model/Spell.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/player/PlayerHealthManager.h"
#include "spellstride/register_types.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A layer number given to an object must match the masks built from the same constant: the health
// manager and barrier look for kEnemy, the detectors for kPlayer, and the barrier also for
// kProjectile.
constexpr int kPlayer = 8, kEnemy = 9, kProjectile = 10;

// The enemy kinds in turn; dementors stay out of their reach so the player lives on.
constexpr EnemyType kKinds[] = {EnemyType::TROLL,  EnemyType::SPIDER,   EnemyType::MAGE_ON_PLATFORM,
                                EnemyType::DRAGON, EnemyType::FIREBALL, EnemyType::DEMENTOR};

class Level {
 public:
  // Builds the level in dependency order: the enemies exist before the container is added to their
  // parent and before projectiles take them as targets. With any projectiles, enemyCount must be
  // above zero, because the target index is taken modulo the number of enemies.
  Level(int enemyCount, int projectileCount) {
    engine::log::setConsoleEnabled(false);
    registerGameTypes();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"prebattle"}, {"attack"}, {"death"}};
    controller->states = {{"Idle", 1.0f, true, 1.0f, {}}, {"Ready", 1.0f, true, 1.0f, {}}};
    // Only prebattle leads anywhere, from Idle to Ready. No transition uses attack or death, so an
    // animator that reaches Ready loops there, whatever is triggered later.
    controller->transitions.push_back({"Idle", "Ready", {{"prebattle"}}});
    controller->prepare();
    world.beginBatch();
    engine::Object& player = makePlayer();
    auto& root = world.createObject("Enemies");
    std::vector<Enemy*> enemies;
    for (int i = 0; i < enemyCount; ++i) enemies.push_back(&makeEnemy(root, i, controller));
    root.addComponent<EnemiesContainer>();
    for (int i = 0; i < projectileCount; ++i) makeProjectile(i, *enemies[static_cast<std::size_t>(i) % enemies.size()]);
    makeBarrier(player);
    world.endBatch();
    // The opening step is taken here, after the batch closes, so the timed frames start from a
    // level that has already run once.
    world.step(kFrame);
  }

  engine::World world;

 private:
  // The position is in world space even under a parent, which is why callers add the parent's
  // position themselves.
  engine::Object& at(const char* name, glm::vec3 position, engine::Object* parent = nullptr, int layer = 0) {
    auto& o = world.createObject(name, parent);
    o.layer = layer;
    o.transform().setPosition(position);
    return o;
  }

  engine::Object& makePlayer() {
    auto& p = at("Player", {0, 1, 0}, nullptr, kPlayer);
    p.addComponent<engine::CharacterController>();
    p.addComponent<PlayerController>();
    p.addComponent<PlayerHealthManager>().EnemyLayerMask = engine::LayerMask::of({kEnemy});
    p.addComponent<SpellCaster>().DistanceToCastSpell = 15.0f;
    return p;
  }

  Enemy& makeEnemy(engine::Object& root, int i, const std::shared_ptr<engine::AnimatorController>& controller) {
    // The 6 must equal the length of kKinds. Kinds repeat every six enemies and counter spells
    // every four, so the pairing of the two repeats every twelve.
    const EnemyType type = kKinds[i % 6];
    // Enemies fill three columns at x = -3, 0 and 3, each standing 4 units farther out than the
    // last: enemy 0 is at (-3, 0, 12) and enemy 4 at (0, 0, 28). Raising the count therefore
    // lengthens the level instead of crowding it.
    auto& o = at("Enemy", {(i % 3 - 1) * 3.0f, 0, 12.0f + 4.0f * i}, &root, kEnemy);
    auto& model = at("Model", o.transform().position(), &o);
    model.addComponent<engine::Animator>().controller = controller;
    model.addComponent<EnemyAnimationEvents>();
    auto& body = o.addComponent<engine::BoxCollider>();
    body.size = {1, 2, 1};
    body.center = {0, 1, 0};
    body.isTrigger = type == EnemyType::FIREBALL;
    // The detector sits 3 units nearer the player than its enemy, so enemy 0, at z = 12, has its
    // detector at z = 9.
    auto& detector = at("Detector", o.transform().position() + glm::vec3(0, 1, -3), &o);
    auto& zone = detector.addComponent<engine::BoxCollider>();
    zone.isTrigger = true;
    zone.size = {6, 2, 2};
    detector.addComponent<EnemyPlayerDetector>().PlayerLayerMask = engine::LayerMask::of({kPlayer});
    auto& enemy = o.addComponent<Enemy>();
    enemy.Type = type;
    enemy.ModelTransform = model.ref();
    enemy.CharacterCollider = body.ref<engine::Collider>();
    enemy.CounterSpell = spells_[static_cast<std::size_t>(i) % 4];
    enemy.ShouldPrepareForBattle = true;
    enemy.DistanceToAttackPlayer = 5.0f;
    enemy.Dementor_DistanceToApplyHit = 0.5f;
    if (type == EnemyType::DRAGON) {
      auto& flames = model.addComponent<DragonDetectFlameThrowingParticles>();
      enemy.DragonDetectFlameThrowingParticles = flames.ref<DragonDetectFlameThrowingParticles>();
    }
    return enemy;
  }

  // Projectiles that react to nothing they touch, so the frame stays the same frame after frame:
  // each homes on its enemy, passes it and turns back.
  void makeProjectile(int i, Enemy& target) {
    // Shots start in four columns, one unit deeper each time: shot 0 at (0, 1, 2), shot 5 at (1,
    // 1, 7).
    auto& shot = at("Projectile", {(i % 4) * 1.0f, 1, 2.0f + i}, nullptr, kProjectile);
    auto& volume = shot.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 0.3f;
    auto& body = shot.addComponent<engine::Rigidbody>();
    // Kinematic and without gravity, the body is not pulled off its homing path by the physics.
    body.isKinematic = true;
    body.useGravity = false;
    auto& projectile = shot.addComponent<ProjectileManager>();
    projectile.SetTargetAndMove(target);
  }

  void makeBarrier(engine::Object& player) {
    // As a child of the player, the barrier moves along with it.
    auto& o = at("Barrier", player.transform().position(), &player);
    auto& volume = o.addComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 2.0f;
    auto& particles = at("BarrierParticles", o.transform().position(), &o).addComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    auto& barrier = o.addComponent<BarrierManager>();
    barrier.BarrierParticles = particles.ref<engine::ParticleSystem>();
    barrier.ProjectileLayerMask = engine::LayerMask::of({kProjectile});
    barrier.EnemyLayerMask = engine::LayerMask::of({kEnemy});
  }

  static std::shared_ptr<Spell> spell(SpellElement element) {
    auto s = std::make_shared<Spell>();
    s->SpellElement = element;
    return s;
  }
  // Initialised before the constructor's body runs, which matters because makeEnemy reads it
  // there. Enemies with the same counter spell are given the same Spell object, so a change to one
  // would show in all of them.
  std::vector<std::shared_ptr<Spell>> spells_{spell(SpellElement::FIRE), spell(SpellElement::ICE),
                                              spell(SpellElement::MAGIC), spell(SpellElement::THUNDER)};
};

void PlayFrame(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // The level is never reset, so each frame continues from where the previous one left the enemies
  // and shots.
  for (auto _ : state) level.world.step(kFrame);
  state.counters["objects"] = static_cast<double>(level.world.liveObjectCount());
}
BENCHMARK(PlayFrame)->Args({50, 20})->Args({200, 20})->Unit(benchmark::kMicrosecond);

}  // namespace
