// The defence spell's shield around the player: up for a fixed time, shown by a particle
// effect that grows and shrinks; it stops enemy projectiles and fireballs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "engine/tween/tween_handle.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class ParticleSystem;
class Prefab;
}  // namespace engine
class Enemy;
class ProjectileManager;

class BarrierManager : public engine::Component {
 public:
  bool IsProjectileDestroyingBarier = false;
  float BarrierDuration = 3.0f;
  float Barier_ShowAnimation_Duration = 0.3f;
  float Barier_HideAnimation_Duration = 0.1f;
  engine::Ref<engine::ParticleSystem> BarrierParticles;
  std::shared_ptr<engine::Prefab> ParticlesOnBarrierDestroy;  // optional
  engine::Ref<engine::ParticleSystem> ParticlesOnBarierEnd;   // optional
  engine::LayerMask ProjectileLayerMask;
  engine::LayerMask EnemyLayerMask;

  bool IsBarrierActivated = false;
  float BarrierCooldown = 0.0f;
  glm::vec3 BaseParticlesScale{1.0f};

  void TurnOn();
  void TurnOff(bool IsImmediately);

  void onAwake() override;
  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<BarrierManager>& f);

 private:
  void OnProjectileHit(ProjectileManager& projectile);
  void OnEnemyHit(Enemy& enemy);
  void PlayBreakEffect();
  void TweenParticlesScale(glm::vec3 end, float duration);

  // Seconds up, summed in double as the tweens do: a float countdown drifts, and at 60 frames
  // a second a 3 s barrier would fall on frame 181.
  double upFor_ = 0.0;
  // The grow or shrink running now; a new one replaces it so the two never fight.
  engine::TweenHandle scaleTween_;
};
