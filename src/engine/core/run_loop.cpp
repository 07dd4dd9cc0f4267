// The run loop's passes, its pause and its end.
#include "engine/core/run_loop.h"

#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/stop_signals.h"
#include "engine/core/world.h"

namespace engine {

RunLoop::RunLoop(World& world, FrameClock& clock, InputSource* input) : world_(world), clock_(clock) {
  world_.setInputSource(input);
}

// The world must not keep reading an input that may go with the loop.
RunLoop::~RunLoop() { world_.setInputSource(nullptr); }

// Repeated calls with the same state do nothing, so the world and the hook hear real changes only.
// The clock resumes last, after both have been told.
void RunLoop::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_.pause(paused);
  if (hooks_.pauseChanged) hooks_.pauseChanged(paused);
  if (!paused) clock_.resume();
}

// A limit of 0 ends the loop before its first frame. The host's hook is asked only when nothing
// else has ended it.
bool RunLoop::ended() const {
  return stopped_ || log::strictStop() || (limit_ >= 0 && frames_ >= limit_) ||
         (hooks_.stopRequested && hooks_.stopRequested());
}

bool RunLoop::tick() {
  if (ended()) return false;
  // Runs before the pause test, so a pause made here already skips this pass's step, while a stop
  // made here takes effect at the next tick.
  if (hooks_.events) hooks_.events();
  if (paused_) {
    if (hooks_.whilePaused) hooks_.whilePaused();
    return true;
  }
  const float dt = clock_.next();
  if (hooks_.beforeStep) hooks_.beforeStep();
  world_.step(dt);
  ++frames_;
  if (hooks_.afterStep) hooks_.afterStep();
  return true;
}

void RunLoop::run() {
  if (!stopOnSignals_) {
    while (tick()) {
    }
    return;
  }
  const StopSignals signals;
  while (!StopSignals::caught() && tick()) {
  }
}

void RunLoop::quit() { world_.quit(); }

}  // namespace engine
