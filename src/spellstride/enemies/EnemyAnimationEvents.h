// The operations an enemy's animation clips call by name: melee blows, projectiles, physics,
// the dragon's flames. It also owns the ragdoll, frozen until the enemy dies.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace engine {
class Animator;
class ParticleSystem;
class Prefab;
class Rigidbody;
}  // namespace engine
class PlayerController;

class EnemyAnimationEvents : public engine::Component {
 public:
  engine::Ref<engine::Object> ProjectilesInstancingTransform;
  std::shared_ptr<engine::Prefab> ProjectilePrefab;
  engine::Ref<::PlayerController> PlayerController;
  engine::Ref<engine::Rigidbody> MainRigidbody;
  engine::Ref<engine::Collider> MainCollider;
  engine::Ref<engine::Animator> MainAnimator;  // optional
  engine::Ref<engine::ParticleSystem> FlameThrowingParticles;
  engine::Ref<engine::Object> ModelOfRagdoll;
  std::vector<engine::Ref<engine::Rigidbody>> RagdollParts;

  void CastMeleeAttack();
  void CastProjectile();
  void RunPhysics();
  void RunFlameThrowingParticles();
  void LoadRagdollFromModel();
  void RunRagdoll(glm::vec3 direction, float force);
  void TurnOnDragonDetectingParticles();
  void TurnOffRagonParticles();
  void TurnOffRagdollColliders();

  void onAwake() override;

  static void reflect(engine::Fields<EnemyAnimationEvents>& f);
};
