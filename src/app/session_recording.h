// `--record FILE`: the session written as it is played (engine/input/session_file.h).
#pragma once

#include "app/host_options.h"
#include "app/recording_file.h"
#include "engine/input/input_recorder.h"

#include <iosfwd>
#include <memory>
#include <ostream>
#include <string>

namespace engine {
class World;
}

class SessionRecording;

// The header's "host" says so when the save at the start did not read under the recording
// run's key (the game then started from level 0): the replay need not read it either.
inline constexpr const char* kUnreadableSave = "unreadable";

// The input the world samples: `source` itself, or the recorder wrapping it while recording.
engine::InputSource* recordedInput(SessionRecording* recording, engine::InputSource& source);
// Opens `recording` as SessionRecording::open does; false, with the reason on `err`, when the
// file cannot be made.
bool openRecording(const HostOptions& options, engine::World& world, const std::string& scene,
                   std::unique_ptr<SessionRecording>& recording, std::ostream& err);

class SessionRecording {
 public:
  // Null without --record; null with a message in `error` when the file cannot be made. The
  // world's screen must be set already: it is the start's.
  static std::unique_ptr<SessionRecording> open(const HostOptions& options, engine::World& world,
                                                const std::string& scene, std::string& error);
  SessionRecording(const std::string& file, const engine::SessionStart& start, engine::World& world);

  engine::InputRecorder& recorder() { return recorder_; }
  const std::string& file() const { return file_; }
  // Writes the end line and closes the file; false, with an error line in the log, when the
  // file could not be written whole. A run that a signal or a crash ends first still gets
  // its end line (RecordingFile).
  bool finish();

 private:
  std::string file_;
  RecordingFile sink_;
  std::ostream out_;
  engine::InputRecorder recorder_;
};
