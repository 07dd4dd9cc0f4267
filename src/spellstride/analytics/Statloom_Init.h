// The game-analytics service's start-up component: the SDK ships with the game but nothing
// is started or sent yet, so it does nothing.
#pragma once

#include "engine/core/component.h"

class Statloom_Init : public engine::Component {};
