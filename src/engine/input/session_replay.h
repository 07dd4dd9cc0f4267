// Plays a recorded session back: before each frame the host asks for the frame's step, which
// also puts back what the recording host did to the world then (screen, pause, time scale);
// the world then samples the input exactly as it was recorded.
#pragma once

#include "engine/input/session_file.h"

#include <iosfwd>
#include <optional>

namespace engine {

class World;

class SessionReplay : public InputSource {
 public:
  // `reader` has read the start already.
  explicit SessionReplay(SessionReader& reader) : reader_(reader) {}

  // The next frame's step with the world made ready for it; nullopt after the last frame or
  // at a fault (reader's error()).
  std::optional<float> nextFrame(World& world);
  void sample(InputState& state, std::int64_t frame) override;
  std::int64_t frames() const { return reader_.frames(); }

 private:
  SessionReader& reader_;
  SessionFrame frame_;
};

}  // namespace engine
