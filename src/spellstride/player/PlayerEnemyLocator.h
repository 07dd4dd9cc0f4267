// A player-side search for the nearest living enemy within a fixed radius, in any direction.
#pragma once

#include "engine/core/component.h"

#include <vector>

class EnemyBody;

class PlayerEnemyLocator : public engine::Component {
 public:
  float MinRangeToDetectEnemy = 5.0f;
  // Fixed when the locator is created: enemies spawned later are never found.
  std::vector<engine::Ref<EnemyBody>> Enemies;

  // The nearest living enemy strictly closer than MinRangeToDetectEnemy; the earliest in the
  // list on a tie; null when there is none.
  EnemyBody* GetClosestEnemyWithMinimumRange() const;

  void onAwake() override;

  static void reflect(engine::Fields<PlayerEnemyLocator>& f);
};
