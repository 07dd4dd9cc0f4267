// A projectile: homes on the collider centre of one target and acts on what its trigger touches.
// The player's spells fly at enemies, enemies' projectiles at the player.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"
#include "spellstride/model/EnemyType.h"
#include "spellstride/model/ProjectileTeam.h"
#include "spellstride/model/SpellElement.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class ParticleSystem;
}
class Enemy;
class PlayerController;

class ProjectileManager : public engine::Component {
 public:
  ::ProjectileTeam ProjectileTeam = ::ProjectileTeam::FOR_ENEMY;
  engine::LayerMask EnemyLayerMask;
  engine::LayerMask PlayerLayerMask;
  float Speed = 10.0f;
  SpellElement Element = SpellElement::FIRE;
  engine::Ref<engine::ParticleSystem> ParticlesOnDestroy;  // optional; a child of the projectile

  engine::Ref<Enemy> TargetEnemy;
  engine::Ref<::PlayerController> TargetPlayer;
  bool IsMoving = false;
  EnemyType EnemyTypeCastedProjectile = EnemyType::TROLL;

  void SetTargetAndMove(Enemy& target);
  void SetTargetAndMove(::PlayerController& player, EnemyType casterType);
  ::ProjectileTeam GetProjectileTeam() const { return ProjectileTeam; }
  // Destroys the projectile's object at once.
  void ActionOnDestroy();

  void onUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Fields<ProjectileManager>& f);

 private:
  // Empty once the target is gone.
  std::optional<glm::vec3> targetPoint() const;
  void hitEnemy(Enemy& enemy);
  void hitPlayer();

  // Where the target was last seen: a projectile whose target vanishes flies there and ends.
  std::optional<glm::vec3> lastTargetPoint_;
};
