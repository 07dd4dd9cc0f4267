// The headless host: a world, a scene, N fixed steps, a summary.
#include "app/headless_host.h"

#include "app/autoplay.h"
#include "app/host_setup.h"
#include "app/input_script.h"
#include "app/session_recording.h"

#include "engine/core/frame_clock.h"
#include "engine/core/run_loop.h"
#include "engine/core/world.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// Plays a scene for a number of fixed steps and turns the outcome into an exit code. runHeadless
// prepares the game, the input script, the world, its sound and its screen, then either hands over
// to runAutoplayHost or loads the scene and runs the loop itself. Both paths open the recording
// before play starts and finish it, and the sound, afterwards. Autoplay succeeds when all levels
// are won and the files are written; a plain run succeeds when no error was logged.
constexpr long kDefaultFrames = 600;

// The recording, opened once the screen is set; a failure to open is logged.
bool openRecordingOrLog(const HostOptions& options, engine::World& world, const std::string& scene,
                        std::unique_ptr<SessionRecording>& recording) {
  std::string error;
  recording = SessionRecording::open(options, world, scene, error);
  if (!error.empty()) engine::log::error("HOST: " + error);
  // A null recording with an empty error is no failure: nothing is being recorded, and the callers
  // test for null before using it.
  return error.empty();
}

int runAutoplayHost(engine::World& world, const HostOptions& options, std::ostream& out) {
  std::unique_ptr<SessionRecording> recording;
  if (!openRecordingOrLog(options, world, options.scene.empty() ? kBootScene : options.scene, recording)) return 1;
  AutoplayOptions autoplay;
  if (recording) autoplay.recorder = &recording->recorder();
  autoplay.dt = options.dt;
  autoplay.levels = options.levels;
  autoplay.bot = botOptions(options);
  if (!options.scene.empty()) autoplay.bootScene = options.scene;
  const AutoplayReport report = runAutoplay(world, autoplay);
  printReport(report, options.json, out);
  // Recording and sound are both finished before the results are combined, so a lost level or a
  // failed recording does not keep the sound from being written.
  const bool recorded = !recording || recording->finish();
  const bool wrote = finishAudioOut(world, options);
  return report.allWon() && wrote && recorded ? 0 : 1;
}

}  // namespace

int runHeadless(const HostOptions& options, std::ostream& out) {
  const AnalyticsUplink uplink = prepareGame(options);
  engine::LogCapture log;
  std::optional<InputScript> script;
  // The script is read before the world is built, so a bad one ends the run before any scene
  // loads.
  if (std::string error; !readInputScriptOption(options.input, script, error)) {
    engine::log::error("HOST: " + error);
    return 1;
  }
  // Declared before the world, which keeps a pointer to it until the end.
  engine::ScriptedInput input;
  engine::World world(assetsRoot(options));
  if (!startAudioOut(world, options)) return 1;
  world.screen() = screenFor(options);
  applyEffectsOption(world, options);
  if (options.autoplay) return runAutoplayHost(world, options, out);
  const std::string scene = options.scene.empty() ? kBootScene : options.scene;
  std::unique_ptr<SessionRecording> recording;
  if (!openRecordingOrLog(options, world, scene, recording)) return 1;
  if (!world.loadScene(scene)) return 1;
  out << "scene " << world.activeSceneName() << ": " << world.liveObjectCount() << " objects, "
      << world.liveComponentCount() << " components\n";

  if (script) script->queueOn(input);
  engine::FixedClock clock(options.dt);
  // With neither a script nor a recording the loop gets no input source at all.
  engine::InputSource* source = script || recording ? recordedInput(recording.get(), input) : nullptr;
  engine::RunLoop loop(world, clock, source);
  const long scriptFrames = script ? script->framesToPlay() : kDefaultFrames;
  // A negative count means that --frames was not given, while 0 is a real limit. Without the
  // option, a script sets the length, and a run without a script lasts kDefaultFrames.
  loop.setFrameLimit(options.frames >= 0 ? options.frames : scriptFrames);
  loop.run();

  out << "ran " << loop.frames() << " frames, " << world.clock().time << " s of game time; scene "
      << world.activeSceneName() << "; " << world.liveObjectCount() << " objects\n";
  if (recording) recording->finish();
  // The app quits here, so what quitting does (saving, for one) counts in the summary.
  loop.quit();
  finishAudioOut(world, options);
  // Collected after quitting and finishing the sound, so errors logged by those steps also make
  // the exit code 1.
  const auto errors = log.texts(engine::LogLevel::Error);
  out << log.lines().size() << " log lines, " << errors.size() << " errors\n";
  return errors.empty() ? 0 : 1;
}
