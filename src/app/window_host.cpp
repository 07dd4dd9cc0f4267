// The window host: a GLFW window as the renderer's surface, its mouse (or the bot) as the
// input, the elapsed time as the clock, and the run loop's hooks for events and pacing.
#include "app/window_host.h"

#include "app/headless_host.h"
#include "app/host_setup.h"
#include "app/level_tally.h"
#include "app/session_recording.h"

#include "engine/audio/audio_service.h"
#include "engine/backends/glfw/glfw_window.h"
#include "engine/backends/glfw/window_input.h"
#include "engine/backends/glfw/window_pacer.h"
#include "engine/backends/glfw/window_surface.h"
#include "engine/core/frame_clock.h"
#include "engine/core/run_loop.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/frame_pacing.h"
#include "engine/frame/frame.h"
#include "engine/render/gl/render_service.h"

#include <memory>
#include <ostream>

namespace {

// A stall (a dragged window, a breakpoint) must not throw the runner through a wall.
constexpr float kMaxStep = 0.1f;

int playHeadlessInstead(const HostOptions& options, const std::string& why, std::ostream& out, std::ostream& err) {
  err << "spellstride: no display (" << why << "); playing headless with the bot\n";
  HostOptions headless = options;
  headless.headless = true;
  headless.autoplay = true;
  return runHeadless(headless, out);
}

std::unique_ptr<bot::AutoPlayer> botFor(const HostOptions& options, engine::World& world, engine::ScriptedInput& hand) {
  if (!options.autoplay) return nullptr;
  return std::make_unique<bot::AutoPlayer>(world, hand, botOptions(options));
}

}  // namespace

int runWindow(const HostOptions& options, std::ostream& out, std::ostream& err) {
  std::string error;
  auto window = engine::GlfwWindow::open({options.width, options.height}, "Spellstride", error);
  if (!window) return playHeadlessInstead(options, error, out, err);

  const AnalyticsUplink uplink = prepareGame(options);
  engine::World world(assetsRoot(options));
  // The camera rig reads the screen's shape when a level starts, so it is set before the first one.
  const glm::ivec2 framebuffer = window->framebufferSize();
  world.screen() = engine::Screen::portraitFor(framebuffer.x, framebuffer.y);
  auto surface = engine::WindowSurface::open(*window, world.screen(), error);
  if (!surface || !world.service<engine::RenderService>().attach(std::move(surface), engine::buildFrame, error)) {
    err << "spellstride: the window cannot draw: " << error << "\n";
    return 1;
  }
  world.service<engine::AudioService>().openDevice();
  applyEffectsOption(world, options);
  engine::WindowInput mouse;
  engine::ScriptedInput botHand;
  const std::unique_ptr<bot::AutoPlayer> bot = botFor(options, world, botHand);
  // While the bot plays the mouse is not read, so its events are not even queued.
  window->attach(bot ? nullptr : &mouse);
  engine::InputSource& hand = bot ? static_cast<engine::InputSource&>(botHand) : mouse;
  const std::string scene = options.scene.empty() ? kBootScene : options.scene;
  std::unique_ptr<SessionRecording> recording;
  if (!openRecording(options, world, scene, recording, err)) return 1;
  // What a recorded session went through, printed at the end as its replay prints it.
  LevelTally tally;
  engine::ElapsedClock clock(kMaxStep, options.dt);
  engine::RunLoop loop(world, clock, recordedInput(recording.get(), hand));
  if (!world.loadScene(scene)) return 1;

  engine::WindowPacer pacer(*window);
  // Frames count only when they are shown, so --frames N shows N whatever the window went through.
  loop.setFrameLimit(options.frames);
  loop.stopOnSignals(true);
  auto& hooks = loop.hooks();
  hooks.stopRequested = [&] { return window->closeRequested(); };
  // A minimised window is the app sent to the background, as on a phone.
  hooks.events = [&] {
    window->pollEvents();
    pacer.frameStarts();
    loop.setPaused(window->iconified());
  };
  if (recording) hooks.pauseChanged = [&](bool paused) { recording->recorder().pause(paused); };
  hooks.whilePaused = [&] { window->waitEvents(kMaxStep); };
  hooks.beforeStep = [&] {
    const glm::ivec2 shown = window->framebufferSize();
    // A resized window reshapes the screen; the interface lays itself out again at once.
    world.screen() = engine::Screen::portraitFor(shown.x, shown.y);
    mouse.setGeometry(window->size(), shown, {world.screen().width, world.screen().height});
    if (bot) bot->beforeFrame();
  };
  hooks.afterStep = [&] {
    if (recording) tally.afterFrame(world);
    pacer.wait(world.service<engine::FramePacing>());
  };
  loop.run();
  const bool recorded = !recording || recording->finish();
  if (recording) {
    out << "recorded " << recording->recorder().frames() << " frames to " << recording->file() << "\n";
    printReport(tally.report(), options.json, out);
  }
  // Quitting runs the game's quit-time work (saving progress, the authoring scene's templates).
  loop.quit();
  return recorded ? 0 : 1;
}
