// The game-room flow and the money counter.
#pragma once

#include "spellstride/core/Channel.h"

class Actions {
 public:
  static inline Channel<bool> UpdateMoneyUI;
  static inline Channel<int> AddMoney;
  static inline Channel<> ResetLevel;
  static inline Channel<> NextLevel;
  static inline Channel<> WinLevel;
  static inline Channel<> LoseLevel;
};
