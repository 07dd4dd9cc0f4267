// The road from the drawing surface to the spell caster.
#pragma once

#include "spellstride/core/Channel.h"

#include <string>
#include <vector>

struct DollarPoint;

class DrawActions {
 public:
  static inline Channel<const std::vector<DollarPoint>&> OnDrawFinished;
  static inline Channel<const std::string&> SendRecognitionResult;
  static inline Channel<> FinishDraw;
};
