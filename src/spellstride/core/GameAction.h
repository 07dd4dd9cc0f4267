// Gameplay channels: level outcome, enemies, spots, barrier, drawing, counter-spell display.
#pragma once

#include "spellstride/core/Channel.h"

class Enemy;
class EnemySpot;
class Spell;
// Declared without its values, which is enough to pass it by value as a payload.
enum class EnemyType;

// Inline statics give the whole program one instance of each channel. Channels keep raw subscriber
// pointers, so a subscriber has to unsubscribe before it is destroyed.
class GameAction {
 public:
  static inline Channel<> LevelFailed;
  static inline Channel<> LevelWon;
  static inline Channel<Enemy*> EnemyHittedByProjectile;
  static inline Channel<EnemySpot*> PlayerEnteredSpotRadius;
  static inline Channel<EnemySpot*> PlayerExitedSpot;
  // Announces a hit, not a death: the barrier may still refuse it.
  static inline Channel<EnemyType> PlayerGetHit;
  static inline Channel<EnemyType> PlayerDied;
  static inline Channel<bool> PlayerBarrierStatusChanged;
  static inline Channel<> PlayerInAttackRange;
  static inline Channel<> DrawingSpellStarted;
  static inline Channel<> DrawingSpellEnded;
  static inline Channel<> PlayerEnteredMeta;
  static inline Channel<Spell*> EnemyInRangeToShowCounterSpell;
  static inline Channel<> EnemyCounterSpellShouldDisappear;
  static inline Channel<> FailSpellCasted;
};
