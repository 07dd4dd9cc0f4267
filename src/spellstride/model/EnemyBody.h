// What the player's side meets of an enemy: whether it lives, which kind it is, and a
// fireball's body striking the player. Enemy implements it, so the player knows no enemy code.
#pragma once

#include "engine/core/component.h"
#include "spellstride/model/EnemyStatus.h"
#include "spellstride/model/EnemyType.h"

class EnemyBody : public engine::Component {
 public:
  virtual EnemyStatus GetStatus() const = 0;
  virtual EnemyType GetEnemyType() const = 0;
  virtual void ActionOnFireballHitPlayer() = 0;
};
