// Opening the --record file with the start of the session, and closing it with its end line.
#include "app/session_recording.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/SessionFiles.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace {

// Captures the state a session starts from, writes it at the head of the recording and later
// closes the file. Opening gathers the scene, screen, host options and save files, then builds the
// recorder, whose output runs through a stream into the signal-aware file. Options left unset are
// omitted from the host entry. Finishing takes the file back from the signal handler before the
// recorder ends it.
nlohmann::json hostOf(const HostOptions& options) {
  nlohmann::json host = {{"headless", options.headless}, {"autoplay", options.autoplay}, {"seed", options.seed}};
  if (options.levels >= 0) host["levels"] = options.levels;
  if (options.frames >= 0) host["frames"] = options.frames;
  if (options.width > 0) host["size"] = std::to_string(options.width) + "x" + std::to_string(options.height);
  return host;
}

}  // namespace

engine::InputSource* recordedInput(SessionRecording* recording, engine::InputSource& source) {
  return engine::recordedInput(recording ? &recording->recorder() : nullptr, source);
}

bool openRecording(const HostOptions& options, engine::World& world, const std::string& scene,
                   std::unique_ptr<SessionRecording>& recording, std::ostream& err) {
  std::string error;
  recording = SessionRecording::open(options, world, scene, error);
  // The message decides, not the pointer: without --record the pointer is null as well, and that
  // is no failure.
  if (error.empty()) return true;
  err << "spellstride: " << error << "\n";
  return false;
}

std::unique_ptr<SessionRecording> SessionRecording::open(const HostOptions& options, engine::World& world,
                                                         const std::string& scene, std::string& error) {
  if (options.record.empty()) return nullptr;
  engine::SessionStart start;
  start.scene = scene;
  start.screen = world.screen();
  start.host = hostOf(options);
  try {
    std::string keyError;
    if (!saveReadsIn(engine::dataDirectory(), keyError)) start.host["save"] = kUnreadableSave;
    start.files = captureSessionFiles(engine::dataDirectory());
  } catch (const engine::PlatformError& e) {
    error = std::string("--record: no data directory: ") + e.what();
    return nullptr;
  }
  auto recording = std::make_unique<SessionRecording>(options.record, start, world);
  // The constructor cannot return a failure, so it is asked for here; this covers a file that did
  // not open and a start that could not be written.
  if (!recording->sink_.good()) {
    error = "--record: cannot write " + options.record;
    return nullptr;
  }
  return recording;
}

// The members' declaration order matters: the stream needs the sink's address and the recorder
// needs the stream. Arming waits for the body, so lines the recorder has written by then are not
// counted as frames.
SessionRecording::SessionRecording(const std::string& file, const engine::SessionStart& start, engine::World& world)
    : file_(file), sink_(file), out_(&sink_), recorder_(out_, start, world.clock(), world.screen()) {
  sink_.armAfterStart();
}

bool SessionRecording::finish() {
  // Must come first: a signal arriving after the recorder's end line would otherwise add a second
  // one.
  sink_.disarm();
  recorder_.finish();
  if (sink_.close()) return true;
  engine::log::error("HOST: --record: could not write all of " + file_);
  return false;
}
