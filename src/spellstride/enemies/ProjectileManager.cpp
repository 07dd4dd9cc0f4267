// Projectile flight and contact.
#include "spellstride/enemies/ProjectileManager.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/player/PlayerController.h"

#include <glm/geometric.hpp>

namespace {
// Flies a projectile at its target's collider centre and ends it on contact or when the target is
// lost. SetTargetAndMove starts the flight, onUpdate refreshes the remembered point and steps
// toward it, and onTriggerEnter decides what a touch does. ProjectileTeam governs both the aim and
// the contacts that count, and SetTargetAndMove does not set it, so it must already suit the
// chosen target.
constexpr float kArrived = 0.00001f;
}

void ProjectileManager::SetTargetAndMove(Enemy& target) {
  TargetEnemy = target.ref<Enemy>();
  IsMoving = true;
}

void ProjectileManager::SetTargetAndMove(::PlayerController& player, EnemyType casterType) {
  TargetPlayer = player.ref<::PlayerController>();
  EnemyTypeCastedProjectile = casterType;
  IsMoving = true;
}

void ProjectileManager::ActionOnDestroy() { world().destroy(object()); }

// The team picks which reference is read, whichever overload was called: FOR_PLAYER with only an
// enemy set yields nothing.
std::optional<glm::vec3> ProjectileManager::targetPoint() const {
  if (ProjectileTeam == ::ProjectileTeam::FOR_PLAYER) {
    if (auto* player = TargetPlayer.get()) return player->GetCenterOfCollider();
  } else if (auto* enemy = TargetEnemy.get()) {
    return enemy->GetCenterOfCollider();
  }
  return std::nullopt;
}

void ProjectileManager::onUpdate() {
  if (!IsMoving) return;
  const auto target = targetPoint();
  if (target) lastTargetPoint_ = target;
  if (!lastTargetPoint_) {
    ActionOnDestroy();  // aimed at something that was already gone
    return;
  }
  const glm::vec3 position = transform().position();
  const glm::vec3 d = *lastTargetPoint_ - position;
  const float distance = glm::length(d);
  const float step = Speed * world().clock().deltaTime;
  // At Speed 10 and a 0.02 s frame the step is 0.2, so a lost target 0.15 away ends the flight
  // now. A live target is left to the trigger.
  if (!target && distance <= step) {
    // The target vanished in flight: the spell fizzles where it was last seen.
    transform().setPosition(*lastTargetPoint_);
    ActionOnDestroy();
    return;
  }
  // The guard keeps a zero distance from being a divisor, which would turn the position into NaN.
  if (distance > kArrived) transform().setPosition(position + d / distance * step);
}

void ProjectileManager::onTriggerEnter(engine::Collider& other) {
  engine::Object& touched = other.object();
  if (ProjectileTeam == ::ProjectileTeam::FOR_ENEMY && Extensions::IsGameObjectIn(EnemyLayerMask, touched)) {
    // Searches upward, so the collider may sit on a child of the enemy. Whichever enemy is touched
    // takes the hit, even if it is not TargetEnemy.
    if (auto* enemy = touched.getComponentInParent<Enemy>()) hitEnemy(*enemy);
  } else if (ProjectileTeam == ::ProjectileTeam::FOR_PLAYER && Extensions::IsGameObjectIn(PlayerLayerMask, touched)) {
    hitPlayer();
  }
}

void ProjectileManager::hitEnemy(Enemy& enemy) {
  enemy.OnHitByProjectile(Element);
  ActionOnDestroy();
}

void ProjectileManager::hitPlayer() {
  GameAction::PlayerGetHit.publish(EnemyTypeCastedProjectile);
  if (auto* effect = ParticlesOnDestroy.get()) {
    // Detached first, because the effect is a child and would be destroyed along with the
    // projectile.
    effect->detachToRoot();
    effect->play();
  }
  // Removed even without an effect, or it would turn back and hit the player again.
  ActionOnDestroy();
}

void ProjectileManager::reflect(engine::Fields<ProjectileManager>& f) {
  f.field("ProjectileTeam", &ProjectileManager::ProjectileTeam)
      .field("EnemyLayerMask", &ProjectileManager::EnemyLayerMask)
      .field("PlayerLayerMask", &ProjectileManager::PlayerLayerMask)
      .field("Speed", &ProjectileManager::Speed)
      .field("Element", &ProjectileManager::Element)
      .field("ParticlesOnDestroy", &ProjectileManager::ParticlesOnDestroy);
  f.op("ActionOnDestroy", &ProjectileManager::ActionOnDestroy);
}
