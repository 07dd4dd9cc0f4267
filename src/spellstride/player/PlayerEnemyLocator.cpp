// The locator's search: straight-line distance, no direction filter.
#include "spellstride/player/PlayerEnemyLocator.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "spellstride/model/EnemyBody.h"

#include <glm/geometric.hpp>

// Awake gathers a reference to every EnemyBody in the world, and each search walks that list,
// measuring from the positions of the moment.
void PlayerEnemyLocator::onAwake() {
  Enemies.clear();
  for (EnemyBody* enemy : world().findAll<EnemyBody>()) Enemies.push_back(enemy->ref<EnemyBody>());
}

EnemyBody* PlayerEnemyLocator::GetClosestEnemyWithMinimumRange() const {
  const glm::vec3 from = transform().position();
  float bound = MinRangeToDetectEnemy;
  EnemyBody* result = nullptr;
  for (const auto& ref : Enemies) {
    EnemyBody* enemy = ref.get();
    // A reference may no longer resolve to an enemy, so null is tested before the status.
    if (!enemy || enemy->GetStatus() != EnemyStatus::ALIVE) continue;
    const float distance = glm::distance(from, enemy->transform().position());
    // The bound shrinks with each find: with radius 5 and enemies at 4, 4 and 3, the first sets it
    // to 4, the second fails the strict test and the third wins.
    if (distance < bound) {
      bound = distance;
      result = enemy;
    }
  }
  return result;
}

void PlayerEnemyLocator::reflect(engine::Fields<PlayerEnemyLocator>& f) {
  f.field("MinRangeToDetectEnemy", &PlayerEnemyLocator::MinRangeToDetectEnemy);
}
