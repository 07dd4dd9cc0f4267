// Choosing the enemy, the casting test with its log lines, and the two cast actions.
#include "spellstride/combat/SpellCaster.h"

#include "engine/core/asset_store.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/core/DrawActions.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Logger.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// A float as designers read it in the log: at most 7 significant digits, "4.25", "1E-05".
std::string generalFormat(float value) {
  // These are spelled out because printf would write them in lower case, as nan and inf.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char text[32];
  // Seven significant digits with sign, point and exponent come to about 13 characters, so 32
  // leaves room to spare. 4.25 prints as 4.25, without trailing zeros.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  std::string out(text);
  // Only an exponent can put an e in the text here, as NaN and Infinity have already returned:
  // 1e-05 becomes 1E-05.
  std::transform(out.begin(), out.end(), out.begin(), [](char c) { return c == 'e' ? 'E' : c; });
  return out;
}

}  // namespace

// Height and sideways offset do not count, and the sign is dropped: a caster at z 2 and an enemy
// at z -5 are 7 apart.
float SpellCaster::distanceAlongZ(const Enemy& enemy) const {
  return std::fabs(transform().position().z - enemy.transform().position().z);
}

void SpellCaster::ManageEnemyChoosing() {
  if (Enemy* chosen = ClosestEnemy.get(); chosen && chosen->GetStatus() == EnemyStatus::ALIVE) return;
  EnemiesContainer* container = EnemiesOnPedestals.get();
  if (!container) return;
  // The search itself has no range limit; the limit is applied below with the same z distance that
  // CanCast uses, so choosing and casting agree on what is in reach.
  Enemy* candidate = container->GetClosestEnemy(transform(), true, std::numeric_limits<float>::infinity());
  // A dead enemy whose object still exists stays chosen until someone takes its place.
  if (!candidate || distanceAlongZ(*candidate) > DistanceToCastSpell) return;
  ClosestEnemy = candidate->ref<Enemy>();
  // This is reached only when the choice is made. While the chosen enemy lives, the early return
  // above keeps later frames from announcing it again.
  candidate->ShowCounterSpellImage();
}

// The first entry with the name wins, and entries without a spell are skipped. The pointer leads
// into SpellDataContainer, so it must not be kept across a change to that vector, such as
// SetupSpellData.
const SpellData* SpellCaster::entryNamed(const std::string& spellName) const {
  for (const SpellData& entry : SpellDataContainer)
    if (entry.Spell && entry.Spell->Name == spellName) return &entry;
  return nullptr;
}

// A call ends in one of two ways: the counter-spell is told to disappear and the entry's actions
// run, or the failure is published. An unknown name fails without reaching CanCast, so it logs no
// reason.
void SpellCaster::CastSpell(const std::string& spellName) {
  const SpellData* entry = entryNamed(spellName);
  if (entry && CanCast(*entry)) {
    GameAction::EnemyCounterSpellShouldDisappear.publish();
    entry->spellUseEvent.invoke();
    return;
  }
  GameAction::FailSpellCasted.publish();
}

bool SpellCaster::CanCast(const SpellData& spellData) {
  Enemy* enemy = ClosestEnemy.get();
  // Spells are matched by object, not by name, so the entry and the enemy must refer to the same
  // Spell instance. Having no enemy or no spell is refused with the same log line.
  if (!enemy || !spellData.Spell || spellData.Spell.get() != enemy->GetCounterSpell()) {
    Logger::LogInfo(*this, "Cant cast. Bad element");
    return false;
  }
  // The distance is measured again because a living enemy stays chosen however far away it gets.
  // With a limit of 10, a distance of 10 casts and 10.5 is refused.
  const float d = distanceAlongZ(*enemy);
  Logger::LogInfo(*this, "Distance to closest enemy " + generalFormat(d));
  if (d <= DistanceToCastSpell) {
    Logger::LogInfo(*this, "Can cast " + spellData.Spell->Name);
    return true;
  }
  Logger::LogInfo(*this, "Cant. Distance is too long");
  return false;
}

void SpellCaster::CastProjectile(const std::shared_ptr<engine::Prefab>& projectile) {
  Enemy* target = ClosestEnemy.get();
  if (!target || !projectile) return;
  engine::Object* instance = world().instantiate(*projectile);
  if (!instance) return;
  const engine::Object* from = ProjectilesInstancingTransform.get();
  // Without an instancing transform the projectile starts at the caster itself.
  instance->transform().setPosition(from ? from->transform().position() : transform().position());
  auto* manager = instance->getComponent<ProjectileManager>();
  if (!manager) {
    // Such a template could never fly; leaving it standing in the level would only confuse.
    Logger::LogError(*this, "Projectile template " + projectile->path() + " has no ProjectileManager");
    world().destroy(*instance);
    return;
  }
  // This comes last so that the projectile is already at its starting point when it is told to
  // move.
  manager->SetTargetAndMove(*target);
}

void SpellCaster::CastBarrier(const engine::Ref<BarrierManager>& barrier) {
  if (auto* b = barrier.get()) b->TurnOn();
}

void SpellCaster::SetupSpellData() {
  if (!SpellContainer) {
    Logger::LogWarnning(*this, "No SpellContainer to build the spell entries from");
    return;
  }
  // The list is rebuilt from nothing, so actions bound to the old entries are lost. A missing
  // catalogue returns above and leaves them as they were.
  SpellDataContainer.clear();
  for (const auto& spell : SpellContainer->Spells)
    if (spell) SpellDataContainer.push_back(SpellData{spell, {}});
}

void SpellCaster::EnableCasting(EnemySpot*) { IsCastingAllowed = true; }
void SpellCaster::DisableCasting(EnemySpot*) { IsCastingAllowed = false; }

void SpellCaster::OnDrawingStarted() {
  if (auto* wand = WandParticles.get()) wand->play();
}

void SpellCaster::OnDrawingEnded() {
  if (auto* wand = WandParticles.get()) wand->stop();
}

void SpellCaster::onEnable() {
  // Recognition results are taken only while the component is enabled. Subscribing here rather
  // than in onStart renews the subscription, dropped on disable, when the caster is enabled again.
  enabledSubscriptions_.subscribe<&SpellCaster::CastSpell>(DrawActions::SendRecognitionResult, this);
}

void SpellCaster::onStart() {
  // The container is looked up once; if none is found, ManageEnemyChoosing returns early.
  if (auto* container = world().findFirst<EnemiesContainer>()) EnemiesOnPedestals = container->ref<EnemiesContainer>();
  IsCastingAllowed = true;
  subscriptions_.subscribe<&SpellCaster::EnableCasting>(GameAction::PlayerEnteredSpotRadius, this);
  subscriptions_.subscribe<&SpellCaster::DisableCasting>(GameAction::PlayerExitedSpot, this);
  subscriptions_.subscribe<&SpellCaster::OnDrawingStarted>(GameAction::DrawingSpellStarted, this);
  subscriptions_.subscribe<&SpellCaster::OnDrawingEnded>(GameAction::DrawingSpellEnded, this);
}

void SpellCaster::onUpdate() { ManageEnemyChoosing(); }

void SpellCaster::reflect(engine::Fields<SpellCaster>& f) {
  // The chosen enemy, the container and the casting flag are left out, as they are set while the
  // game runs.
  f.field("SpellContainer", &SpellCaster::SpellContainer)
      .field("SpellDataContainer", &SpellCaster::SpellDataContainer)
      .field("ProjectilesInstancingTransform", &SpellCaster::ProjectilesInstancingTransform, engine::Required)
      .field("DistanceToCastSpell", &SpellCaster::DistanceToCastSpell)
      .field("WandParticles", &SpellCaster::WandParticles, engine::Required);
  f.op("CastSpell", &SpellCaster::CastSpell)
      .op("CastProjectile", &SpellCaster::CastProjectile)
      .op("CastBarrier", &SpellCaster::CastBarrier)
      .op("SetupSpellData", &SpellCaster::SetupSpellData);
}
