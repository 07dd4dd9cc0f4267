// The enemy's clip events and its ragdoll.
#include "spellstride/enemies/EnemyAnimationEvents.h"

#include "engine/animation/animator.h"
#include "engine/core/asset_store.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Logger.h"
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/player/PlayerController.h"

// Carries out what an enemy's animation clips ask for, and switches its body between animated and
// simulated. Clips reach the methods through the op names registered in reflect; RunRagdoll, which
// takes a direction and a force, has no op. At awake the player is looked up for later projectile
// casts, and the bodies then in RagdollParts are made kinematic. RunRagdoll later frees those same
// bodies, so the list has to be filled before awake for the freeze to reach them.
void EnemyAnimationEvents::onAwake() {
  if (auto* player = world().findFirst<::PlayerController>()) PlayerController = player->ref<::PlayerController>();
  // Frozen so the ragdoll follows the animated body until the enemy dies.
  for (const auto& part : RagdollParts)
    if (auto* body = part.get()) body->isKinematic = true;
}

// Does no distance check and applies no damage itself: whoever listens to PlayerGetHit receives
// the enemy's type and decides what the blow does.
void EnemyAnimationEvents::CastMeleeAttack() {
  // The enemy is looked up only when someone listens.
  if (GameAction::PlayerGetHit.empty()) return;
  if (auto* enemy = object().getComponentInParent<Enemy>())
    GameAction::PlayerGetHit.publish(enemy->GetEnemyType());
  else
    Logger::LogWarnning(*this, "CastMeleeAttack: no Enemy on this object or above it");
}

void EnemyAnimationEvents::CastProjectile() {
  if (!ProjectilePrefab) {
    Logger::LogWarnning(*this, "CastProjectile: ProjectilePrefab is not set");
    return;
  }
  engine::Object* projectile = world().instantiate(*ProjectilePrefab);
  if (!projectile) return;
  // Without a launch point the projectile starts at this object. The attack forecast picks its
  // starting point by the same fallback, so change both together.
  const auto* launch = ProjectilesInstancingTransform.get();
  projectile->transform().setPosition(launch ? launch->transform().position() : transform().position());
  auto* manager = projectile->getComponent<ProjectileManager>();
  auto* player = PlayerController.get();
  const auto* enemy = object().getComponentInParent<Enemy>();
  if (!manager || !player || !enemy) {
    Logger::LogWarnning(*this, "CastProjectile: the projectile needs a ProjectileManager, a player and an Enemy");
    return;
  }
  // Comes after setPosition, so the projectile is already at its launch point when it is given its
  // target.
  manager->SetTargetAndMove(*player, enemy->GetEnemyType());
}

// Hands the main body to the simulation. Both switches matter: a freed body whose collider is
// still a trigger would pass through the ground. The ragdoll's bodies are not touched here.
void EnemyAnimationEvents::RunPhysics() {
  if (auto* body = MainRigidbody.get()) body->isKinematic = false;
  if (auto* collider = MainCollider.get()) collider->isTrigger = false;
}

void EnemyAnimationEvents::RunFlameThrowingParticles() {
  if (auto* flames = FlameThrowingParticles.get()) flames->play();
}

// Only lists the bodies and leaves isKinematic as it is; those added after onAwake are not frozen
// by it.
void EnemyAnimationEvents::LoadRagdollFromModel() {
  if (!ModelOfRagdoll) return;
  // Not emptied first: a second call lists every body again.
  for (auto* body : ModelOfRagdoll->getComponentsInChildren<engine::Rigidbody>())
    RagdollParts.push_back(body->ref<engine::Rigidbody>());
}

void EnemyAnimationEvents::RunRagdoll(glm::vec3 direction, float force) {
  for (const auto& part : RagdollParts) {
    auto* body = part.get();
    if (!body) continue;
    // Must precede addForce, because a kinematic body does not respond to forces.
    body->isKinematic = false;
    // The direction is not normalised, so its length scales the push: (0, 0, 2) with force 50
    // gives 100 along z.
    body->addForce(direction * force, engine::ForceMode::Force);
  }
  // An animator left running would go on writing the clip's pose over the simulated parts.
  if (auto* animator = MainAnimator.get()) animator->setEnabled(false);
}

void EnemyAnimationEvents::TurnOnDragonDetectingParticles() {
  if (auto* detector = object().getComponentInChildren<DragonDetectFlameThrowingParticles>())
    detector->EnableTrigger();
  else
    Logger::LogWarnning(*this, "TurnOnDragonDetectingParticles: no flame detector on this object or below it");
}

void EnemyAnimationEvents::TurnOffRagonParticles() {
  if (auto* detector = object().getComponentInChildren<DragonDetectFlameThrowingParticles>())
    detector->DisableTriggerAndParticles();
  else
    Logger::LogWarnning(*this, "TurnOffRagonParticles: no flame detector on this object or below it");
}

// Searches the model afresh instead of using RagdollParts, and leaves the bodies as they are.
void EnemyAnimationEvents::TurnOffRagdollColliders() {
  if (!ModelOfRagdoll) return;
  for (auto* collider : ModelOfRagdoll->getComponentsInChildren<engine::Collider>()) collider->setEnabled(false);
}

void EnemyAnimationEvents::reflect(engine::Fields<EnemyAnimationEvents>& f) {
  f.field("ProjectilesInstancingTransform", &EnemyAnimationEvents::ProjectilesInstancingTransform)
      .field("ProjectilePrefab", &EnemyAnimationEvents::ProjectilePrefab)
      .field("MainRigidbody", &EnemyAnimationEvents::MainRigidbody)
      .field("MainCollider", &EnemyAnimationEvents::MainCollider)
      .field("MainAnimator", &EnemyAnimationEvents::MainAnimator)
      .field("FlameThrowingParticles", &EnemyAnimationEvents::FlameThrowingParticles)
      .field("ModelOfRagdoll", &EnemyAnimationEvents::ModelOfRagdoll)
      .field("RagdollParts", &EnemyAnimationEvents::RagdollParts);
  // These strings are what clips call, so a renamed method must keep its op name. The attack
  // forecast also searches the attack clip for "CastMeleeAttack" and "CastProjectile" to time
  // hits.
  f.op("CastMeleeAttack", &EnemyAnimationEvents::CastMeleeAttack)
      .op("CastProjectile", &EnemyAnimationEvents::CastProjectile)
      .op("RunPhysics", &EnemyAnimationEvents::RunPhysics)
      .op("RunFlameThrowingParticles", &EnemyAnimationEvents::RunFlameThrowingParticles)
      .op("LoadRagdollFromModel", &EnemyAnimationEvents::LoadRagdollFromModel)
      .op("TurnOnDragonDetectingParticles", &EnemyAnimationEvents::TurnOnDragonDetectingParticles)
      .op("TurnOffRagonParticles", &EnemyAnimationEvents::TurnOffRagonParticles)
      .op("TurnOffRagdollColliders", &EnemyAnimationEvents::TurnOffRagdollColliders);
}
