// A launch's first tap, for tests that boot the shipped game in process: once the front door
// waits over the first level, one tap in the middle of the screen opens play, as a person does.
#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "spellstride/shell/FrontDoor.h"

namespace test_support {

// `step` runs one frame. False when no door waited within `frames` frames.
template <class Step>
bool openFrontDoor(engine::World& world, engine::ScriptedInput& input, Step step, int frames = 600) {
  for (int i = 0; i < frames; ++i, step()) {
    const FrontDoor* door = world.findFirst<FrontDoor>();
    if (!door || !door->waitingForTap()) continue;
    const engine::Screen screen = world.screen();
    input.press({screen.width * 0.5f, screen.height * 0.5f});
    step();
    input.release();
    step();
    return true;
  }
  return false;
}

}  // namespace test_support
