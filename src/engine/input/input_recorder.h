// Records a session: wraps the input source a host plays with and writes, each frame, what it
// sampled and the step the host took, so the run can be replayed (engine/input/session_replay.h).
#pragma once

#include "engine/core/clock.h"
#include "engine/core/screen.h"
#include "engine/input/session_file.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The named files of `dir` as they are now, for a session's start; a missing one is left out,
// and so, with a warning, is one that cannot be read or is too large to record.
std::vector<std::pair<std::string, std::string>> captureFiles(const std::filesystem::path& dir,
                                                              const std::vector<std::string_view>& names);

class InputRecorder : public InputSource {
 public:
  // Writes the start at once. `clock` and `screen` are the world's, read at every sample: the
  // world samples input after it has taken the frame's step.
  InputRecorder(std::ostream& out, const SessionStart& start, const Clock& clock, const Screen& screen);

  // Records `source` from now on; returns the recorder, for the world to sample.
  InputSource* wrap(InputSource& source);
  // The host paused or resumed the app; the next frame carries it.
  void pause(bool paused);
  void sample(InputState& state, std::int64_t frame) override;
  // The end line: the recording is whole from here on.
  void finish();
  std::int64_t frames() const { return frames_; }

 private:
  std::ostream& out_;
  const Clock& clock_;
  const Screen& screen_;
  InputSource* source_ = nullptr;
  Screen lastScreen_;
  std::vector<bool> pauses_;
  std::int64_t frames_ = 0;
  bool finished_ = false;
};

// The input a world samples: `source` itself, or `recorder` (when there is one) wrapping it.
inline InputSource* recordedInput(InputRecorder* recorder, InputSource& source) {
  return recorder ? recorder->wrap(source) : &source;
}

}  // namespace engine
