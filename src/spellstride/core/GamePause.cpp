// Pausing is the clock's time scale at 0, so a session recording (which keeps the scale of
// every frame) replays a pause as it was played.
#include "spellstride/core/GamePause.h"

#include "engine/core/world.h"

namespace {
std::size_t bit(PauseReason reason) { return static_cast<std::size_t>(reason); }
}  // namespace

void GamePause::Hold(engine::World& world, PauseReason reason) {
  GamePause& pause = world.state<GamePause>();
  if (pause.held_.test(bit(reason))) return;
  if (pause.held_.none()) pause.resumeScale_ = world.clock().timeScale;
  pause.held_.set(bit(reason));
  world.clock().timeScale = 0.0f;
}

void GamePause::Release(engine::World& world, PauseReason reason) {
  GamePause& pause = world.state<GamePause>();
  if (!pause.held_.test(bit(reason))) return;
  pause.held_.reset(bit(reason));
  if (pause.held_.none()) world.clock().timeScale = pause.resumeScale_;
}

bool GamePause::IsPaused(engine::World& world) { return world.state<GamePause>().held_.any(); }

bool GamePause::IsHeld(engine::World& world, PauseReason reason) {
  return world.state<GamePause>().held_.test(bit(reason));
}
