// The recording side of sessions: one line per sampled frame.
#include "engine/input/input_recorder.h"

#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"

#include <ostream>

namespace engine {

// Writes a session as text: the start in the constructor, one line for each sampled frame, and an
// end line carrying the frame count. The recorder stands between the world and the real source, so
// sample first lets that source fill the state and then records the result. Pauses collect between
// samples and leave with the next frame's line.
std::vector<std::pair<std::string, std::string>> captureFiles(const std::filesystem::path& dir,
                                                              const std::vector<std::string_view>& names) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string_view name : names) {
    const std::filesystem::path file = dir / name;
    if (!fileExists(file)) continue;
    try {
      files.emplace_back(std::string(name), readTextFile(file, kMaxSessionFileBytes));
    } catch (const PlatformError& e) {
      log::warning("INPUT: " + std::string(e.what()) + "; the replay starts without it");
    }
  }
  return files;
}

InputRecorder::InputRecorder(std::ostream& out, const SessionStart& start, const Clock& clock, const Screen& screen)
    : out_(out), clock_(clock), screen_(screen), lastScreen_(start.screen) {
  out_ << sessionStartText(start);
  out_.flush();
}

InputSource* InputRecorder::wrap(InputSource& source) {
  source_ = &source;
  return this;
}

void InputRecorder::pause(bool paused) {
  // A window toggled without end between two frames: the oldest pause and resume go.
  if (pauses_.size() == kMaxSessionPauses) pauses_.erase(pauses_.begin(), pauses_.begin() + 2);
  pauses_.push_back(paused);
}

void InputRecorder::sample(InputState& state, std::int64_t frame) {
  if (source_) source_->sample(state, frame);
  if (finished_) return;
  SessionFrame line;
  line.dt = clock_.unscaledDeltaTime;
  line.timeScale = clock_.timeScale;
  if (screen_ != lastScreen_) line.screen = lastScreen_ = screen_;
  line.pauses.swap(pauses_);
  line.input = state;
  // Flushed at once: the recording of a run that is killed is whole up to its last frame.
  out_ << sessionFrameLine(line);
  out_.flush();
  ++frames_;
}

void InputRecorder::finish() {
  if (finished_) return;
  finished_ = true;
  out_ << sessionEndLine(frames_);
  out_.flush();
}

}  // namespace engine
