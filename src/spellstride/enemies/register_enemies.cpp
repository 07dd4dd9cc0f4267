// One line per type: the names scene and asset files use.
#include "spellstride/enemies/register_enemies.h"

#include "engine/core/type_registry.h"
#include "spellstride/enemies/DragonDetectFlameThrowingParticles.h"
#include "spellstride/enemies/EnemiesContainer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/EnemyAnimationEvents.h"
#include "spellstride/enemies/EnemyDeathPose.h"
#include "spellstride/enemies/EnemyPlayerDetector.h"
#include "spellstride/enemies/EnemySpot.h"
#include "spellstride/enemies/EnemyTelegraph.h"
#include "spellstride/enemies/Pedestal.h"
#include "spellstride/enemies/ProjectileManager.h"

// Registers ten component types with the engine's registry, each under a string equal to its class
// name. The strings are separate from the C++ names, so renaming a class leaves existing files
// readable as long as its string stays. Changing a string means changing the files that use it.
void registerEnemyTypes() {
  auto& types = engine::types();
  types.component<ProjectileManager>("ProjectileManager");
  types.component<Enemy>("Enemy");
  types.component<EnemyPlayerDetector>("EnemyPlayerDetector");
  types.component<EnemyAnimationEvents>("EnemyAnimationEvents");
  types.component<EnemyDeathPose>("EnemyDeathPose");
  types.component<DragonDetectFlameThrowingParticles>("DragonDetectFlameThrowingParticles");
  types.component<EnemySpot>("EnemySpot");
  types.component<EnemiesContainer>("EnemiesContainer");
  types.component<Pedestal>("Pedestal");
  // TelegraphPose needs no line of its own: it is a plain struct held in this component's Poses
  // list, not a component.
  types.component<EnemyTelegraph>("EnemyTelegraph");
}
