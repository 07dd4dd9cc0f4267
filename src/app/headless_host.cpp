// The headless host: a world, a scene, N fixed steps, a summary.
#include "app/headless_host.h"

#include "app/autoplay.h"
#include "app/host_setup.h"
#include "app/input_script.h"

#include "engine/core/world.h"

#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr const char* kDemoScene = "Scenes/Demo.json";
constexpr long kDefaultFrames = 600;

int runAutoplayHost(engine::World& world, const HostOptions& options, std::ostream& out) {
  AutoplayOptions autoplay;
  autoplay.dt = options.dt;
  autoplay.levels = options.levels;
  autoplay.bot = botOptions(options);
  if (!options.scene.empty()) autoplay.bootScene = options.scene;
  const AutoplayReport report = runAutoplay(world, autoplay);
  printReport(report, options.json, out);
  const bool wrote = finishAudioOut(world, options);
  return report.allWon() && wrote ? 0 : 1;
}

}  // namespace

int runHeadless(const HostOptions& options, std::ostream& out) {
  prepareGame(options);
  engine::LogCapture log;
  std::optional<InputScript> script;
  if (!options.input.empty()) {
    std::string error;
    script = readInputScript(options.input, error);
    if (!script) {
      engine::log::error("HOST: " + error);
      return 1;
    }
  }
  // Declared before the world, which keeps a pointer to it until the end.
  engine::ScriptedInput input;
  engine::World world(assetsRoot(options));
  startAudioOut(world, options);
  world.screen() = screenFor(options);
  applyEffectsOption(world, options);
  if (options.autoplay) return runAutoplayHost(world, options, out);
  const std::string scene = options.scene.empty() ? kDemoScene : options.scene;
  if (!world.loadScene(scene)) return 1;
  out << "scene " << world.activeSceneName() << ": " << world.liveObjectCount() << " objects, "
      << world.liveComponentCount() << " components\n";

  if (script) {
    script->queueOn(input);
    world.setInputSource(&input);
  }
  const long scriptFrames = script ? static_cast<long>(script->lastFrame) + 1 : kDefaultFrames;
  const long frames = options.frames >= 0 ? options.frames : scriptFrames;
  for (long i = 0; i < frames; ++i) world.step(options.dt);

  out << "ran " << frames << " frames, " << world.clock().time << " s of game time; scene "
      << world.activeSceneName() << "; " << world.liveObjectCount() << " objects\n";
  // The app quits here, so what quitting does (saving, for one) counts in the summary.
  world.quit();
  finishAudioOut(world, options);
  const auto errors = log.texts(engine::LogLevel::Error);
  out << log.lines().size() << " log lines, " << errors.size() << " errors\n";
  return errors.empty() ? 0 : 1;
}
