// The barrier's rise, fall, timer and contacts.
#include "spellstride/combat/BarrierManager.h"

#include "engine/core/asset_store.h"
#include "engine/core/clock.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_service.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/ProjectileManager.h"

// Runs a shield that TurnOn raises and that falls when its time is up or a hostile contact breaks
// it. IsBarrierActivated gates the timer and both hit handlers, so a shield that is down ignores
// contacts. The scale stored here is what TurnOn grows the particles back to, so it has to be read
// before TurnOn first sets them to zero. Raising and lowering both publish the new status.
void BarrierManager::onAwake() {
  if (auto* particles = BarrierParticles.get()) BaseParticlesScale = particles->transform().localScale();
}

// A call while the shield is up does nothing: it neither restarts the timer nor publishes again.
void BarrierManager::TurnOn() {
  if (IsBarrierActivated) return;
  IsBarrierActivated = true;
  BarrierCooldown = BarrierDuration;
  upFor_ = 0.0;
  if (auto* particles = BarrierParticles.get()) {
    particles->transform().setLocalScale(glm::vec3(0.0f));
    TweenParticlesScale(BaseParticlesScale, Barier_ShowAnimation_Duration);
    particles->play();
  }
  GameAction::PlayerBarrierStatusChanged.publish(true);
}

// Has no check for a shield already down, so each call publishes false. Immediate means a shrink
// lasting zero seconds.
void BarrierManager::TurnOff(bool IsImmediately) {
  IsBarrierActivated = false;
  if (auto* particles = BarrierParticles.get()) {
    TweenParticlesScale(glm::vec3(0.0f), IsImmediately ? 0.0f : Barier_HideAnimation_Duration);
    particles->stop();
  }
  GameAction::PlayerBarrierStatusChanged.publish(false);
}

// Dereferences BarrierParticles unchecked; callers must test it first, as TurnOn and TurnOff do.
void BarrierManager::TweenParticlesScale(glm::vec3 end, float duration) {
  scaleTween_.stop();
  scaleTween_ = world().service<engine::TweenService>().scale(BarrierParticles->transform(), end, duration);
}

void BarrierManager::onUpdate() {
  if (!IsBarrierActivated) return;
  upFor_ += world().clock().deltaTime;
  // Time left, worked out afresh from the double sum: 1.25 s into a 3 s barrier it reads 1.75.
  BarrierCooldown = static_cast<float>(BarrierDuration - upFor_);
  // The tolerance lets a sum that rounding left a hair under the duration count as complete,
  // instead of costing one more frame.
  if (upFor_ + engine::kTimeTolerance < BarrierDuration) return;
  TurnOff(false);
  // Played only when time runs out; a broken shield shows PlayBreakEffect instead.
  if (auto* end = ParticlesOnBarierEnd.get()) end->play();
}

// The projectile mask is tested first, so an object in both masks is treated only as a projectile.
// The component is looked up through the parents, since the collider may sit on a child object.
void BarrierManager::onTriggerEnter(engine::Collider& other) {
  engine::Object& touched = other.object();
  if (Extensions::IsGameObjectIn(ProjectileLayerMask, touched)) {
    if (auto* projectile = touched.getComponentInParent<ProjectileManager>()) OnProjectileHit(*projectile);
  } else if (Extensions::IsGameObjectIn(EnemyLayerMask, touched)) {
    if (auto* enemy = touched.getComponentInParent<Enemy>()) OnEnemyHit(*enemy);
  }
}

void BarrierManager::OnProjectileHit(ProjectileManager& projectile) {
  // The player's own spells pass through.
  if (projectile.GetProjectileTeam() != ProjectileTeam::FOR_PLAYER || !IsBarrierActivated) return;
  // TurnOff clears the flag, so the first hostile projectile uses up the shield and a second one
  // in the same frame passes.
  projectile.ActionOnDestroy();
  PlayBreakEffect();
  TurnOff(false);
}

void BarrierManager::OnEnemyHit(Enemy& enemy) {
  if (enemy.GetEnemyType() != EnemyType::FIREBALL || !IsBarrierActivated) return;
  enemy.ActionOnFireballHitBarrier();
  // Despite its name, this flag decides whether a fireball enemy breaks the shield; a hostile
  // projectile breaks it either way. The fireball is told of the hit in both cases.
  if (!IsProjectileDestroyingBarier) return;
  PlayBreakEffect();
  TurnOff(true);
}

void BarrierManager::PlayBreakEffect() {
  if (!ParticlesOnBarrierDestroy) return;
  engine::Object* effect = world().instantiate(*ParticlesOnBarrierDestroy, &object());
  if (!effect) return;
  // Puts the effect at its parent's origin, whatever position the prefab was saved with.
  effect->transform().setLocalPosition(glm::vec3(0.0f));
  if (auto* particles = effect->getComponent<engine::ParticleSystem>()) particles->play();
}

// Only the settings are registered; the active flag, the time left and the stored scale are
// runtime state and stay out.
void BarrierManager::reflect(engine::Fields<BarrierManager>& f) {
  f.field("IsProjectileDestroyingBarier", &BarrierManager::IsProjectileDestroyingBarier)
      .field("BarrierDuration", &BarrierManager::BarrierDuration)
      .field("Barier_ShowAnimation_Duration", &BarrierManager::Barier_ShowAnimation_Duration)
      .field("Barier_HideAnimation_Duration", &BarrierManager::Barier_HideAnimation_Duration)
      .field("BarrierParticles", &BarrierManager::BarrierParticles, engine::Required)
      .field("ParticlesOnBarrierDestroy", &BarrierManager::ParticlesOnBarrierDestroy)
      .field("ParticlesOnBarierEnd", &BarrierManager::ParticlesOnBarierEnd)
      .field("ProjectileLayerMask", &BarrierManager::ProjectileLayerMask)
      .field("EnemyLayerMask", &BarrierManager::EnemyLayerMask);
  f.op("TurnOn", &BarrierManager::TurnOn).op("TurnOff", &BarrierManager::TurnOff);
}
