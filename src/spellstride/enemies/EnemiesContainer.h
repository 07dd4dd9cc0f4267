// The parent of a level's enemies: finds the closest living enemy ahead of the player.
#pragma once

#include "engine/core/component.h"

#include <limits>
#include <vector>

class Enemy;

class EnemiesContainer : public engine::Component {
 public:
  // Filled once on creation in hierarchy order; destroyed enemies stay and are skipped.
  std::vector<engine::Ref<Enemy>> Enemies;

  // The living enemy strictly ahead (greater z) nearest to the player, closer than minRange
  // (strict); |Δz| with onlyZ, else straight-line distance. Earliest in the list on a tie.
  Enemy* GetClosestEnemy(engine::Transform& playerTransform, bool onlyZ = true,
                         float minRange = std::numeric_limits<float>::infinity()) const;

  void onAwake() override;

  static void reflect(engine::Fields<EnemiesContainer>& f);
};
