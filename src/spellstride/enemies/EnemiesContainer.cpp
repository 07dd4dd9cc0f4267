// The closest-enemy search of the spell caster.
#include "spellstride/enemies/EnemiesContainer.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "spellstride/enemies/Enemy.h"

#include <glm/geometric.hpp>

#include <cmath>

// Gathers the Enemy components below this object once, then picks a target by one pass over that
// list. Status and position are read at the time of the call, so deaths and movement need no
// update of the list.
void EnemiesContainer::onAwake() {
  Enemies.clear();
  for (auto* enemy : object().getComponentsInChildren<Enemy>()) Enemies.push_back(enemy->ref<Enemy>());
}

Enemy* EnemiesContainer::GetClosestEnemy(engine::Transform& playerTransform, bool onlyZ, float minRange) const {
  const glm::vec3 player = playerTransform.position();
  Enemy* closest = nullptr;
  float bound = minRange;
  for (const auto& ref : Enemies) {
    Enemy* enemy = ref.get();
    if (!enemy || enemy->GetStatus() != EnemyStatus::ALIVE) continue;
    const glm::vec3 position = enemy->transform().position();
    if (position.z <= player.z) continue;  // only enemies ahead
    const float distance = onlyZ ? std::abs(position.z - player.z) : glm::distance(position, player);
    // The bound shrinks with each find: for distances 12, 7 and 9 it goes from infinity to 12,
    // then to 7, and 9 is rejected.
    if (distance < bound) {
      closest = enemy;
      bound = distance;
    }
  }
  return closest;
}

void EnemiesContainer::reflect(engine::Fields<EnemiesContainer>&) {}
