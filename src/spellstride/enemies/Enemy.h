// One enemy: readies and attacks by the player's distance along the level, flies (fireball),
// drains (dementor), and dies to a projectile of its counter-spell's element.
// Distances are |Δz| between the player and the enemy's own position.
#pragma once

#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/EnemyAttackType.h"
#include "spellstride/model/EnemyBody.h"
#include "spellstride/model/EnemyStatus.h"
#include "spellstride/model/EnemyType.h"
#include "spellstride/model/SpellElement.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Animator;
class Image;
class ParticleSystem;
}  // namespace engine
class DragonDetectFlameThrowingParticles;
class PlayerController;
class PlayerHealthManager;
class Spell;

class Enemy : public EnemyBody {
 public:
  EnemyType Type = EnemyType::TROLL;
  float Fireball_ScaleUpAnimation_Duration = 1.0f;
  float Fireball_AttackPlayer_Speed = 12.0f;
  glm::vec3 Fireball_GetHit_Offset{0.0f, 0.0f, 1.5f};
  float Death_ForceBackOnRagdoll = 50.0f;
  glm::vec3 Death_ForceBackOnRagdoll_Direction{0.0f, -0.5f, -1.0f};
  engine::Ref<engine::ParticleSystem> FireballParticles;
  engine::Ref<engine::ParticleSystem> DementorSuckingParticles;
  engine::Ref<engine::ParticleSystem> Fireball_ParticlesToPlayOnBarrierHit;
  engine::Ref<engine::Object> ModelTransform;
  engine::Ref<engine::Collider> CharacterCollider;
  engine::Ref<::PlayerController> PlayerController;
  engine::Ref<engine::ParticleSystem> Fireball_ExtraParticleOnBarrierHit;
  engine::Ref<::DragonDetectFlameThrowingParticles> DragonDetectFlameThrowingParticles;
  engine::Ref<engine::ParticleSystem> ParticlesToPlayOnHit;
  engine::Ref<engine::Animator> Animator;
  std::shared_ptr<Spell> CounterSpell;
  engine::Ref<engine::Image> CounterSpellImage;
  bool ShouldPrepareForBattle = false;
  float DistanceToPrepareForBattle = 35.0f;
  bool IsPreparingForBattle = false;
  float DistanceToAttackPlayer = 0.0f;
  float Dementor_DistanceToApplyHit = 3.0f;
  float Particles_OnDeathDealyed_Delay = 2.0f;
  engine::Ref<engine::ParticleSystem> Particles_OnDeathDelayed;
  bool IsAttackingAlready = false;
  EnemyStatus Status = EnemyStatus::ALIVE;
  glm::vec3 ModelBaseScale{1.0f};
  bool IsFireballAttacking = false;
  bool IsFireballHittedBarrier = false;
  engine::Ref<::PlayerHealthManager> PlayerHealthManager;

  // Whether the hit counted: only the counter-spell's element kills.
  bool OnHitByProjectile(SpellElement ProjectileElement);
  SpellElement GetSusceptibleElement() const;
  EnemyStatus GetStatus() const override { return Status; }
  glm::vec3 GetCenterOfCollider() const;
  // Starts the attack; the flag changes nothing, and every call repeats the start.
  void SetAttack(bool status);
  EnemyType GetEnemyType() const override { return Type; }
  void SetupCounterSpellImage();
  void ShowCounterSpellImage();
  void ActionOnFireballHitBarrier();
  void ActionOnFireballHitPlayer() override;
  Spell* GetCounterSpell() const { return CounterSpell.get(); }
  // Handler of PlayerDied: fireballs shrink away, every other enemy ignores it.
  void OnPlayerDied(EnemyType enemyType);

  void onAwake() override;
  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<Enemy>& f);

 private:
  float distanceToPlayer() const;
  void PrepareForBattleCheck();
  void AttackCheck();
  void FireballFlight();
  void DementorDrain();
  void DieAsRagdoll();
  engine::Routine DelayedRemoval();
  void warnMissingTypeReferences() const;
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
