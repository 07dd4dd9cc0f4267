// Turns a recognised gesture name into a spell: chooses the enemy the player fights, checks
// the spell against that enemy's counter-spell and distance, and runs the entry's actions.
#pragma once

#include "engine/core/component.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/model/SpellData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Prefab;
}  // namespace engine
class BarrierManager;
class EnemiesContainer;
class Enemy;
class EnemySpot;
class SpellContainer;

class SpellCaster : public engine::Component {
 public:
  std::shared_ptr<::SpellContainer> SpellContainer;  // read only by SetupSpellData
  std::vector<SpellData> SpellDataContainer;
  engine::Ref<engine::Object> ProjectilesInstancingTransform;
  float DistanceToCastSpell = 10.0f;  // along z, bound included
  engine::Ref<engine::ParticleSystem> WandParticles;

  engine::Ref<::EnemiesContainer> EnemiesOnPedestals;
  engine::Ref<Enemy> ClosestEnemy;
  bool IsCastingAllowed = true;

  void CastSpell(const std::string& spellName);
  void EnableCasting(EnemySpot* spot);
  void DisableCasting(EnemySpot* spot);
  void OnDrawingStarted();
  void OnDrawingEnded();

  // The casting test; each refusal logs its reason.
  bool CanCast(const SpellData& spellData);
  // Targets of the entries' editor-bound actions.
  void CastProjectile(const std::shared_ptr<engine::Prefab>& projectile);
  void CastBarrier(const engine::Ref<BarrierManager>& barrier);
  // Authoring: one entry per catalogue spell, with no actions.
  void SetupSpellData();
  // Keeps the chosen enemy while it lives; otherwise takes the nearest living one ahead
  // within casting distance and has it announce its counter-spell.
  void ManageEnemyChoosing();

  void onEnable() override;
  void onStart() override;
  void onUpdate() override;

  static void reflect(engine::Fields<SpellCaster>& f);

 private:
  float distanceAlongZ(const Enemy& enemy) const;
  const SpellData* entryNamed(const std::string& spellName) const;
  Subscriptions enabledSubscriptions_{*this, engine::Until::Disable};
  Subscriptions subscriptions_{*this, engine::Until::Destroy};
};
