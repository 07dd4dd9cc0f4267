// Each way an enemy hurts the runner, forecast the way the rules will play it out.
#include "spellstride/enemies/EnemyAttackForecast.h"

#include "engine/animation/animator.h"
#include "engine/core/asset_store.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/EnemyPlayerDetector.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/player/PlayerHealthManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

namespace {

using Seconds = std::optional<float>;

// Fine enough that the forecast flight ends within a few milliseconds of the real one.
constexpr float kFlightStep = 1.0f / 240.0f;
constexpr float kLongestFlight = 10.0f;
constexpr float kNoDirection = 0.00001f;

Seconds soonest(Seconds a, Seconds b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

Seconds plus(Seconds a, Seconds b) {
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

struct Runner {
  PlayerController& controller;
  float speed;    // along +z, where the enemies stand
  float horizon;  // how far ahead a flight is followed

  float z() const { return controller.transform().position().z; }
  // The world box of the runner's colliders that `counts` accepts, empty when there is none.
  std::optional<engine::Bounds> reach(const std::function<bool(const engine::Collider&)>& counts) const {
    std::optional<engine::Bounds> box;
    for (auto* c : controller.object().getComponentsInChildren<engine::Collider>()) {
      if (!c->isActiveAndEnabled() || !counts(*c)) continue;
      box = box ? box->encapsulate(c->bounds()) : c->bounds();
    }
    return box;
  }
  std::optional<engine::Bounds> reachOnLayers(engine::LayerMask mask) const {
    return reach([mask](const engine::Collider& c) { return Extensions::IsGameObjectIn(mask, c.object()); });
  }
  // Seconds until the runner has come `gap` units further; now when it already has.
  Seconds toCover(float gap) const {
    if (gap <= 0.0f) return 0.0f;
    if (speed <= 0.0f) return std::nullopt;
    return gap / speed;
  }
};

std::optional<Runner> aliveRunner(const Enemy& enemy, float horizon) {
  auto* runner = enemy.PlayerController.get();
  const auto* health = enemy.PlayerHealthManager.get();
  if (!runner || !health || health->GetPlayerStatus() != PlayerStatus::ALIVE) return std::nullopt;
  return Runner{*runner, runner->canMove ? runner->moveSpeed * runner->startForward().z : 0.0f,
                std::min(horizon, kLongestFlight)};
}

// Until the runner's colliders on `mask` first touch `volume`: now when they touch it already
// (the physics step has still to tell), none once they are past it.
Seconds untilRunnerEnters(const Runner& runner, const engine::Collider& volume, engine::LayerMask mask) {
  const auto reach = runner.reachOnLayers(mask);
  if (!reach) return std::nullopt;
  const engine::Bounds box = volume.bounds();
  if (reach->min().z > box.max().z) return std::nullopt;
  return runner.toCover(box.min().z - reach->max().z);
}

// The same for the trigger volumes on a detector's object, whichever the runner meets first.
Seconds untilRunnerEntersVolumeOf(const Runner& runner, engine::Object& detector, engine::LayerMask mask) {
  Seconds entry;
  for (auto* volume : detector.getComponents<engine::Collider>())
    if (volume->isActiveAndEnabled()) entry = soonest(entry, untilRunnerEnters(runner, *volume, mask));
  return entry;
}

// ---- the attack clip

float clipSpeed(const engine::Animator& animator, const engine::AnimatorState& state) {
  return animator.speed * state.speed;
}

// The state the "attack" trigger leads to.
const engine::AnimatorState* attackState(const engine::Animator& animator) {
  const auto* controller = animator.controller.get();
  if (!controller) return nullptr;
  for (const auto& t : controller->transitions) {
    const bool onAttack = std::any_of(t.conditions.begin(), t.conditions.end(),
                                      [](const engine::TransitionCondition& c) { return c.parameter == "attack"; });
    if (t.usable && onAttack && t.toIndex >= 0) return &controller->states[static_cast<std::size_t>(t.toIndex)];
  }
  return nullptr;
}

bool playing(const engine::Animator& animator, const engine::AnimatorState& state) {
  return animator.isActiveAndEnabled() && animator.isInState(state.name);
}

// Until the distance rule or a detector below the enemy starts its attack; now once it has.
Seconds untilAttackStarts(const Enemy& enemy, const Runner& runner) {
  const auto* animator = enemy.Animator.get();
  const auto* attack = animator ? attackState(*animator) : nullptr;
  if (enemy.IsAttackingAlready || enemy.IsFireballAttacking || (attack && playing(*animator, *attack))) return 0.0f;
  Seconds start;
  const float ahead = enemy.transform().position().z - runner.z();
  if (enemy.Status == EnemyStatus::ALIVE && ahead >= -enemy.DistanceToAttackPlayer)
    start = runner.toCover(ahead - enemy.DistanceToAttackPlayer);
  for (auto* detector : enemy.object().getComponentsInChildren<EnemyPlayerDetector>()) {
    if (detector->IsPlayerOnTrigger()) return 0.0f;
    start = soonest(start, untilRunnerEntersVolumeOf(runner, detector->object(), detector->PlayerLayerMask));
  }
  return start;
}

// Until the attack clip next calls `op`, counting from its start when it is not playing yet.
Seconds untilClipEvent(const Enemy& enemy, const Runner& runner, std::string_view op) {
  const auto* animator = enemy.Animator.get();
  const auto* attack = animator ? attackState(*animator) : nullptr;
  if (!attack || clipSpeed(*animator, *attack) <= 0.0f) return std::nullopt;
  const auto named = [op](const engine::AnimationEvent& e) { return e.op == op; };
  const auto first = std::find_if(attack->events.begin(), attack->events.end(), named);
  if (first == attack->events.end()) return std::nullopt;
  const float speed = clipSpeed(*animator, *attack);
  if (!playing(*animator, *attack)) return plus(untilAttackStarts(enemy, runner), first->time / speed);
  float at = animator->normalizedTime() * attack->length;
  if (attack->loop && attack->length > 0.0f) at = std::fmod(at, attack->length);
  for (const auto& e : attack->events)
    if (named(e) && e.time > at) return (e.time - at) / speed;
  if (!attack->loop) return std::nullopt;
  return (attack->length - at + first->time) / speed;
}

// ---- what flies at the runner

struct Homing {
  glm::vec3 position;
  glm::vec3 aimFromRunner;  // the aim point, from the runner's position
  float speed;
  float radius;
};

// Steps a body that homes on the running runner until it touches `target` (the runner's
// colliders that the contact counts), starting `delay` seconds from now; none past the horizon.
Seconds untilHomingContact(Homing body, const Runner& runner, const engine::Bounds& target, float delay) {
  const glm::vec3 runnerAt = runner.controller.transform().position();
  for (float t = 0.0f; delay + t <= runner.horizon; t += kFlightStep) {
    const glm::vec3 moved(0.0f, 0.0f, runner.speed * (delay + t));
    const engine::Bounds box{target.center + moved, target.extents};
    const glm::vec3 nearest = glm::clamp(body.position, box.min(), box.max());
    if (glm::length(body.position - nearest) <= body.radius) return delay + t;
    const glm::vec3 d = runnerAt + moved + body.aimFromRunner - body.position;
    const float length = glm::length(d);
    if (length <= kNoDirection) return std::nullopt;
    body.position += d / length * std::min(length, body.speed * kFlightStep);
  }
  return std::nullopt;
}

float radiusOf(const engine::Collider& c) { return c.bounds().extents.x; }

// The fireball: its body flies at the runner and meets the colliders on the runner's own object.
Seconds untilFireballArrives(const Enemy& enemy, const Runner& runner) {
  if (enemy.IsFireballHittedBarrier) return std::nullopt;
  const auto* body = enemy.CharacterCollider.get();
  const auto* health = enemy.PlayerHealthManager.get();
  if (!body || !health) return std::nullopt;
  const auto target = runner.reach([&](const engine::Collider& c) { return &c.object() == &health->object(); });
  const Seconds launch = untilAttackStarts(enemy, runner);
  if (!target || !launch) return std::nullopt;
  const glm::vec3 from =
      enemy.ModelTransform ? enemy.ModelTransform->transform().position() : enemy.transform().position();
  return untilHomingContact({from, enemy.Fireball_GetHit_Offset, enemy.Fireball_AttackPlayer_Speed, radiusOf(*body)},
                            runner, *target, *launch);
}

float centreHeight(const Runner& runner) {
  return runner.controller.GetCenterOfCollider().y - runner.controller.transform().position().y;
}

// The value a template gives a field of a component on its root; none when it sets none.
template <class V>
std::optional<V> templateField(const engine::Prefab& prefab, std::string_view type, std::string_view field) {
  if (!prefab.object) return std::nullopt;
  const auto components = prefab.object->find("components");
  if (components == prefab.object->end() || !components->is_array()) return std::nullopt;
  for (const auto& c : *components) {
    if (!c.is_object() || c.value("type", "") != type) continue;
    const auto fields = c.find("fields");
    if (fields == c.end() || !fields->is_object()) continue;
    const auto value = fields->find(field);
    if (value == fields->end()) continue;
    engine::LoadContext context;
    context.at = {prefab.path(), prefab.object->value("name", ""), std::string(type), std::string(field), {}};
    V v{};
    if (engine::Codec<V>::load(*value, v, context) && context.errors == 0) return v;
  }
  return std::nullopt;
}

Seconds untilBoltLands(const Runner& runner, const Homing& flight, engine::LayerMask hits, float delay) {
  const auto target = runner.reachOnLayers(hits);
  if (!target) return std::nullopt;
  return untilHomingContact(flight, runner, *target, delay);
}

// Bolts this kind of enemy has thrown, on their way to the runner.
Seconds untilBoltsInFlightLand(const Enemy& enemy, const Runner& runner) {
  Seconds landing;
  for (auto* bolt : enemy.world().findAll<ProjectileManager>()) {
    if (!bolt->IsMoving || bolt->ProjectileTeam != ProjectileTeam::FOR_PLAYER || !bolt->TargetPlayer ||
        bolt->EnemyTypeCastedProjectile != enemy.Type)
      continue;
    const auto* shape = bolt->getComponent<engine::Collider>();
    if (!shape) continue;
    const Homing flight{
        bolt->transform().position(), {0.0f, centreHeight(runner), 0.0f}, bolt->Speed, radiusOf(*shape)};
    landing = soonest(landing, untilBoltLands(runner, flight, bolt->PlayerLayerMask, 0.0f));
  }
  return landing;
}

// How a bolt template flies, read from it once per world, so that a damaged template is
// reported once and not on every frame.
struct BoltTemplate {
  float speed;
  float radius;
  engine::LayerMask hits;
};
using BoltTemplates = std::map<std::weak_ptr<const engine::Prefab>, std::optional<BoltTemplate>, std::owner_less<>>;

const std::optional<BoltTemplate>& boltTemplate(engine::World& world, const std::shared_ptr<engine::Prefab>& bolt) {
  auto& read = world.state<BoltTemplates>();
  const auto known = read.find(bolt);
  if (known != read.end()) return known->second;
  const auto speed = templateField<float>(*bolt, "ProjectileManager", "Speed");
  const auto radius = templateField<float>(*bolt, "SphereCollider", "radius");
  const auto hits = templateField<engine::LayerMask>(*bolt, "ProjectileManager", "PlayerLayerMask");
  std::optional<BoltTemplate> flight;
  if (speed && radius && hits) flight = BoltTemplate{*speed, *radius, *hits};
  return read.emplace(bolt, flight).first->second;
}

// The bolt the attack clip has still to throw: from its launch point, as its template flies.
Seconds untilNextBoltLands(const Enemy& enemy, const Runner& runner) {
  const auto* events = enemy.object().getComponentInChildren<EnemyAnimationEvents>();
  if (!events || !events->ProjectilePrefab) return std::nullopt;
  const auto& bolt = boltTemplate(enemy.world(), events->ProjectilePrefab);
  const Seconds launch = untilClipEvent(enemy, runner, "CastProjectile");
  if (!bolt || !launch) return std::nullopt;
  const auto* at = events->ProjectilesInstancingTransform.get();
  const glm::vec3 from = (at ? at->transform() : events->transform()).position();
  return untilBoltLands(runner, {from, {0.0f, centreHeight(runner), 0.0f}, bolt->speed, bolt->radius}, bolt->hits,
                        *launch);
}

// The dementor's drain strikes within its reach, whether or not its attack has started.
Seconds untilDrainReaches(const Enemy& enemy, const Runner& runner) {
  const float ahead = enemy.transform().position().z - runner.z();
  if (ahead < -enemy.Dementor_DistanceToApplyHit) return std::nullopt;
  return runner.toCover(ahead - enemy.Dementor_DistanceToApplyHit);
}

// The dragon's flames hurt when the runner walks into them while the detector is armed; the
// attack's start arms it.
Seconds untilFlamesReach(const Enemy& enemy, const Runner& runner) {
  const auto* detector = enemy.DragonDetectFlameThrowingParticles.get();
  if (!detector) return std::nullopt;
  const Seconds armed = detector->IsActivated ? Seconds(0.0f) : untilAttackStarts(enemy, runner);
  const Seconds entry = untilRunnerEntersVolumeOf(runner, detector->object(), detector->PlayerLayerMask);
  if (!armed || !entry || *armed > *entry) return std::nullopt;
  // Already in the flames, only an armed detector has a hit still to give.
  if (*entry <= 0.0f && !detector->IsActivated) return std::nullopt;
  return entry;
}

}  // namespace

std::optional<float> SecondsUntilHit(const Enemy& enemy, float horizon) {
  if (enemy.Status != EnemyStatus::ALIVE) return std::nullopt;
  const auto runner = aliveRunner(enemy, horizon);
  if (!runner) return std::nullopt;
  switch (enemy.Type) {
    case EnemyType::FIREBALL: return untilFireballArrives(enemy, *runner);
    case EnemyType::DEMENTOR: return untilDrainReaches(enemy, *runner);
    case EnemyType::DRAGON: return untilFlamesReach(enemy, *runner);
    default: break;
  }
  const Seconds blow = untilClipEvent(enemy, *runner, "CastMeleeAttack");
  const Seconds bolt = soonest(untilBoltsInFlightLand(enemy, *runner), untilNextBoltLands(enemy, *runner));
  return soonest(blow, bolt);
}
