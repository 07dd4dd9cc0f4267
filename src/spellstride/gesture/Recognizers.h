// The recognisers a world's components share: $1, which the game uses, and $P beside it.
#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"

#include <string_view>

struct Recognizers {
  DollarOneRecognizer dollarOne;
  DollarPRecognizer dollarP{[](std::string_view line) { engine::log::error(line); }};

  static Recognizers& of(engine::World& world) { return world.state<Recognizers>(); }
};
