// Enemy behaviour: readying, attacking, the fireball's flight, the dementor's drain and death.
#include "spellstride/enemies/Enemy.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_service.h"
#include "engine/ui/image.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Logger.h"
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/Pedestal.h"
#include "spellstride/model/Spell.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/player/PlayerHealthManager.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Runs an enemy from waiting to death. onAwake looks up the animator and the player's components,
// onStart records the model's scale and listens for the player's death, and each update then tests
// distances to ready, attack, fly or drain. Status and IsAttackingAlready are the shared gates:
// AttackCheck starts an attack once, and the death paths set Status to DEAD, which ends attacking
// and draining. A projectile hit leads to an animated or ragdoll death, while a fireball's impact
// destroys its object at once.
constexpr float kNoDirection = 0.00001f;

// Moved to the root before anything else, so an effect goes on playing after its enemy's object is
// destroyed. A null effect is skipped, which lets callers pass an unset reference's get().
void detachAndPlay(engine::ParticleSystem* effect) {
  if (!effect) return;
  effect->detachToRoot();
  effect->play();
}

}  // namespace

// A lookup that finds nothing leaves its reference empty, and the later checks rely on that:
// without a controller the distance is infinite, and without a health manager AttackCheck returns
// early.
void Enemy::onAwake() {
  if (auto* animator = object().getComponentInChildren<engine::Animator>())
    Animator = animator->ref<engine::Animator>();
  if (auto* player = world().findFirst<::PlayerController>()) PlayerController = player->ref<::PlayerController>();
  if (auto* health = world().findFirst<::PlayerHealthManager>())
    PlayerHealthManager = health->ref<::PlayerHealthManager>();
}

void Enemy::onStart() {
  warnMissingTypeReferences();
  if (auto* image = CounterSpellImage.get()) image->setEnabled(false);
  if (auto* model = ModelTransform.get()) {
    // Must be read before the fireball's scale is zeroed below, because SetAttack grows the model
    // back to this value; in the other order it would grow to zero.
    ModelBaseScale = model->transform().localScale();
    // A fireball is invisible until it attacks.
    if (Type == EnemyType::FIREBALL) model->transform().setLocalScale(glm::vec3(0.0f));
  }
  subscriptions_.subscribe<&Enemy::OnPlayerDied>(GameAction::PlayerDied, this);
}

// AttackCheck comes before FireballFlight, so a fireball whose attack starts in this frame also
// makes its first move in it.
void Enemy::onUpdate() {
  PrepareForBattleCheck();
  AttackCheck();
  FireballFlight();
  DementorDrain();
}

// With no player the result is infinity, which exceeds every finite range and so keeps the
// distance checks from firing. The sign is dropped: a player at z 10 and an enemy at z 45 are 35
// apart whichever is ahead. Callers compare with >, so exactly 35 still counts as within a range
// of 35.
float Enemy::distanceToPlayer() const {
  const auto* player = PlayerController.get();
  if (!player) return std::numeric_limits<float>::infinity();
  return std::abs(player->transform().position().z - transform().position().z);
}

void Enemy::PrepareForBattleCheck() {
  if (!ShouldPrepareForBattle || IsPreparingForBattle) return;
  if (distanceToPlayer() > DistanceToPrepareForBattle) return;
  if (auto* animator = Animator.get()) animator->setTrigger("prebattle");
  // Set even when there is no animator, so the readying happens once and is not retried each
  // frame.
  IsPreparingForBattle = true;
}

// The range is inclusive, so the default DistanceToAttackPlayer of 0 is met only when both z
// values are equal. Nothing in this class clears IsAttackingAlready, which makes this a single
// start per enemy.
void Enemy::AttackCheck() {
  if (IsAttackingAlready || Status != EnemyStatus::ALIVE) return;
  const auto* health = PlayerHealthManager.get();
  if (!health || health->GetPlayerStatus() != PlayerStatus::ALIVE) return;
  if (distanceToPlayer() > DistanceToAttackPlayer) return;
  SetAttack(true);
  IsAttackingAlready = true;
}

void Enemy::SetAttack(bool) {
  // Fireballs show their attack by particles and scale and never reach the animator branch; the
  // other types use the "attack" trigger. The dementor and dragon parts further down come on top
  // of that trigger.
  if (Type == EnemyType::FIREBALL) {
    if (auto* effect = FireballParticles.get()) effect->play();
    IsFireballAttacking = true;
    if (auto* model = ModelTransform.get())
      world().service<engine::TweenService>().scale(model->transform(), ModelBaseScale,
                                                    Fireball_ScaleUpAnimation_Duration);
  } else if (auto* animator = Animator.get()) {
    animator->setTrigger("attack");
  }
  if (Type == EnemyType::DEMENTOR)
    if (auto* drain = DementorSuckingParticles.get()) drain->play();
  if (Type == EnemyType::DRAGON)
    if (auto* detector = DragonDetectFlameThrowingParticles.get()) detector->EnableTrigger();
}

void Enemy::FireballFlight() {
  if (Type != EnemyType::FIREBALL || !IsFireballAttacking || IsFireballHittedBarrier) return;
  const auto* player = PlayerController.get();
  if (!player) return;
  // Aimed afresh each frame, so the fireball follows a moving player. With the default offset, a
  // player at z 20 gives an aim point at z 21.5.
  const glm::vec3 aim = player->transform().position() + Fireball_GetHit_Offset;
  const glm::vec3 from = ModelTransform ? ModelTransform->transform().position() : transform().position();
  const glm::vec3 d = aim - from;
  const float length = glm::length(d);
  // Practically at the aim point the direction becomes zero, since dividing by a length of zero
  // would put NaN into the position. Otherwise it has unit length, so the speed does not depend on
  // distance: speed 12 over a 0.02 second frame moves 0.24 units.
  const glm::vec3 direction = length > kNoDirection ? d / length : glm::vec3(0.0f);
  transform().translate(direction * Fireball_AttackPlayer_Speed * world().clock().deltaTime);
}

// Has its own range and does not wait for AttackCheck. It calls the health manager directly in
// every frame spent within range, so any limit on the damage rate has to come from there.
void Enemy::DementorDrain() {
  if (Type != EnemyType::DEMENTOR || Status != EnemyStatus::ALIVE) return;
  if (distanceToPlayer() > Dementor_DistanceToApplyHit) return;
  if (auto* health = PlayerHealthManager.get()) health->OnGetHit(EnemyType::DEMENTOR);
}

bool Enemy::OnHitByProjectile(SpellElement ProjectileElement) {
  // Without a counter-spell no element matches, so the enemy cannot be killed by projectiles. A
  // refused hit returns before any state changes.
  if (!CounterSpell || ProjectileElement != CounterSpell->SpellElement) return false;
  Status = EnemyStatus::DEAD;
  // Removal is tied to this effect: when it is not set, nothing here destroys the object and the
  // body stays in the world.
  if (Particles_OnDeathDelayed) startRoutine(DelayedRemoval());
  // Depends on the declaration order of EnemyType: values after MAGE_ON_PLATFORM die by animation,
  // that value and those before it as ragdolls. Reordering the enum or inserting a type changes
  // how enemies die.
  if (Type > EnemyType::MAGE_ON_PLATFORM) {
    if (auto* animator = Animator.get()) animator->setTrigger("death");
  } else {
    DieAsRagdoll();
  }
  detachAndPlay(ParticlesToPlayOnHit.get());
  if (Type == EnemyType::DEMENTOR)
    if (auto* drain = DementorSuckingParticles.get()) {
      drain->detachToRoot();
      drain->stop();
    }
  return true;
}

void Enemy::DieAsRagdoll() {
  // Switched off before the ragdoll starts, so the animation no longer poses the body that physics
  // is about to move.
  if (auto* animator = Animator.get()) animator->setEnabled(false);
  if (auto* events = object().getComponentInChildren<EnemyAnimationEvents>())
    events->RunRagdoll(Death_ForceBackOnRagdoll_Direction, Death_ForceBackOnRagdoll);
  if (Type == EnemyType::MAGE_ON_PLATFORM)
    if (auto* platform = object().getComponentInChildren<Pedestal>()) platform->DefractureWall();
}

// The effect's reference is read only after the wait, so one that has gone by then is skipped. It
// is detached before the object is destroyed, or it would go with it.
engine::Routine Enemy::DelayedRemoval() {
  co_await engine::WaitSeconds{Particles_OnDeathDealyed_Delay};
  detachAndPlay(Particles_OnDeathDelayed.get());
  world().destroy(object());
}

void Enemy::ActionOnFireballHitBarrier() {
  // Shares this Status test with ActionOnFireballHitPlayer, so whichever impact comes first wins
  // and the other does nothing.
  if (Type != EnemyType::FIREBALL || Status != EnemyStatus::ALIVE) return;
  Status = EnemyStatus::DEAD;
  IsFireballHittedBarrier = true;
  detachAndPlay(Fireball_ParticlesToPlayOnBarrierHit.get());
  detachAndPlay(Fireball_ExtraParticleOnBarrierHit.get());
  Logger::LogInfo(*this, "Playing hit barrier part");
  world().destroy(object());
}

void Enemy::ActionOnFireballHitPlayer() {
  if (Type != EnemyType::FIREBALL || Status != EnemyStatus::ALIVE) return;
  Status = EnemyStatus::DEAD;
  // Set for a player hit as well, because this is the flag FireballFlight reads to stop moving.
  IsFireballHittedBarrier = true;
  detachAndPlay(ParticlesToPlayOnHit.get());
  Logger::LogInfo(*this, "Playing hit part when no barrier");
  world().destroy(object());
}

void Enemy::OnPlayerDied(EnemyType) {
  if (Type != EnemyType::FIREBALL) return;
  world()
      .service<engine::TweenService>()
      .scale(transform(), glm::vec3(0.0f), Fireball_ScaleUpAnimation_Duration)
      .onComplete([this] { world().destroy(object()); });
}

SpellElement Enemy::GetSusceptibleElement() const {
  // FIRE is merely the answer when no counter-spell is set; OnHitByProjectile refuses fire too in
  // that case.
  return CounterSpell ? CounterSpell->SpellElement : SpellElement::FIRE;
}

glm::vec3 Enemy::GetCenterOfCollider() const {
  if (const auto* body = CharacterCollider.get()) return body->bounds().center;
  return transform().position();
}

void Enemy::SetupCounterSpellImage() {
  // Changes the sprite alone; the image stays disabled, as onStart left it.
  if (auto* image = CounterSpellImage.get(); image && CounterSpell) image->sprite = CounterSpell->sprite;
}

// Sends a raw pointer that is null when no counter-spell is set, so subscribers must handle null.
// Ownership stays with the shared pointer.
void Enemy::ShowCounterSpellImage() { GameAction::EnemyInRangeToShowCounterSpell.publish(CounterSpell.get()); }

// References that only some types need cannot be marked required for all; a level designer
// still hears of them when the enemy starts, in the words the scene loader uses.
void Enemy::warnMissingTypeReferences() const {
  const auto missing = [this](const char* field) {
    // The type's value serves as an index into the names, so they must be listed in value order
    // starting at zero.
    engine::log::warning("ENEMY: object '" + object().name + "', component 'Enemy', field '" + field +
                         "': required for a " + std::string(enumNames(Type)[static_cast<int>(Type)]) + " but not set");
  };
  if (Type == EnemyType::FIREBALL) {
    if (!FireballParticles) missing("FireballParticles");
    if (!Fireball_ParticlesToPlayOnBarrierHit) missing("Fireball_ParticlesToPlayOnBarrierHit");
    if (!Fireball_ExtraParticleOnBarrierHit) missing("Fireball_ExtraParticleOnBarrierHit");
    if (!ParticlesToPlayOnHit) missing("ParticlesToPlayOnHit");
  }
  if (Type == EnemyType::DEMENTOR && !DementorSuckingParticles) missing("DementorSuckingParticles");
  if (Type == EnemyType::DRAGON && !DragonDetectFlameThrowingParticles) missing("DragonDetectFlameThrowingParticles");
}

// Animator, PlayerController and PlayerHealthManager are left out because onAwake finds them, and
// so is running state such as Status and IsAttackingAlready.
void Enemy::reflect(engine::Fields<Enemy>& f) {
  f.field("Type", &Enemy::Type)
      .field("Fireball_ScaleUpAnimation_Duration", &Enemy::Fireball_ScaleUpAnimation_Duration)
      .field("Fireball_AttackPlayer_Speed", &Enemy::Fireball_AttackPlayer_Speed)
      .field("Fireball_GetHit_Offset", &Enemy::Fireball_GetHit_Offset)
      .field("Death_ForceBackOnRagdoll", &Enemy::Death_ForceBackOnRagdoll)
      .field("Death_ForceBackOnRagdoll_Direction", &Enemy::Death_ForceBackOnRagdoll_Direction)
      .field("FireballParticles", &Enemy::FireballParticles)
      .field("DementorSuckingParticles", &Enemy::DementorSuckingParticles)
      .field("Fireball_ParticlesToPlayOnBarrierHit", &Enemy::Fireball_ParticlesToPlayOnBarrierHit)
      .field("ModelTransform", &Enemy::ModelTransform, engine::Required)
      .field("CharacterCollider", &Enemy::CharacterCollider, engine::Required)
      .field("Fireball_ExtraParticleOnBarrierHit", &Enemy::Fireball_ExtraParticleOnBarrierHit)
      .field("DragonDetectFlameThrowingParticles", &Enemy::DragonDetectFlameThrowingParticles)
      .field("ParticlesToPlayOnHit", &Enemy::ParticlesToPlayOnHit)
      .field("CounterSpell", &Enemy::CounterSpell, engine::Required)
      .field("CounterSpellImage", &Enemy::CounterSpellImage, engine::Required)
      .field("ShouldPrepareForBattle", &Enemy::ShouldPrepareForBattle)
      .field("DistanceToPrepareForBattle", &Enemy::DistanceToPrepareForBattle)
      .field("DistanceToAttackPlayer", &Enemy::DistanceToAttackPlayer)
      .field("Dementor_DistanceToApplyHit", &Enemy::Dementor_DistanceToApplyHit)
      .field("Particles_OnDeathDealyed_Delay", &Enemy::Particles_OnDeathDealyed_Delay)
      .field("Particles_OnDeathDelayed", &Enemy::Particles_OnDeathDelayed);
  f.op("SetAttack", &Enemy::SetAttack)
      .op("SetupCounterSpellImage", &Enemy::SetupCounterSpellImage)
      .op("ShowCounterSpellImage", &Enemy::ShowCounterSpellImage)
      .op("ActionOnFireballHitBarrier", &Enemy::ActionOnFireballHitBarrier)
      .op("ActionOnFireballHitPlayer", &Enemy::ActionOnFireballHitPlayer)
      .op("OnHitByProjectile", &Enemy::OnHitByProjectile);
}
