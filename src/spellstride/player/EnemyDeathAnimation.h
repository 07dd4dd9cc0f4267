// One row of the player's death animations: the animator trigger to set for a kind of killer.
#pragma once

#include "engine/core/reflect.h"

#include <string>

enum class EnemyType;

struct EnemyDeathAnimation {
  ::EnemyType EnemyType{};
  std::string AnimationTrigger;

  static void reflect(engine::Fields<EnemyDeathAnimation>& f);
};
