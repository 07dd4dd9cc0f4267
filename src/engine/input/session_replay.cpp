// The replay side of sessions: frame by frame from the reader, nothing held beyond one frame.
#include "engine/input/session_replay.h"

#include "engine/core/world.h"

namespace engine {

std::optional<float> SessionReplay::nextFrame(World& world) {
  if (!reader_.next(frame_)) return std::nullopt;
  if (frame_.screen) world.screen() = *frame_.screen;
  for (const bool paused : frame_.pauses) world.pause(paused);
  world.clock().timeScale = frame_.timeScale;
  return frame_.dt;
}

void SessionReplay::sample(InputState& state, std::int64_t /*frame*/) { state = frame_.input; }

}  // namespace engine
