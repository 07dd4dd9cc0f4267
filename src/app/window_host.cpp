// The window's frame loop: events, one world step, the frame copied into the window
// letterboxed, then the wait the game's frame pacing asks for.
#include "app/window_host.h"

#include "app/headless_host.h"
#include "app/host_setup.h"

#include "engine/audio/audio_service.h"
#include "engine/input/input.h"
#include "engine/render/frame_pacing.h"
#include "engine/render/gl/render_service.h"
#include "engine/backends/glfw/glfw_window.h"
#include "engine/backends/glfw/letterbox.h"
#include "engine/backends/glfw/window_input.h"
#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <ostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A stall (a dragged window, a breakpoint) must not throw the runner through a wall.
constexpr float kMaxStep = 0.1f;
constexpr double kFallbackHz = 60.0;

// Ctrl-C in the terminal (or a polite kill) ends the run as closing the window does, so the
// game still saves on its way out.
volatile std::sig_atomic_t stopRequested = 0;
extern "C" void requestStop(int) { stopRequested = 1; }

class StopOnSignals {
 public:
  StopOnSignals() : interrupt_(std::signal(SIGINT, requestStop)), terminate_(std::signal(SIGTERM, requestStop)) {
    stopRequested = 0;
  }
  ~StopOnSignals() {
    std::signal(SIGINT, interrupt_);
    std::signal(SIGTERM, terminate_);
  }
  StopOnSignals(const StopOnSignals&) = delete;
  StopOnSignals& operator=(const StopOnSignals&) = delete;

 private:
  void (*interrupt_)(int);
  void (*terminate_)(int);
};

int playHeadlessInstead(const HostOptions& options, const std::string& why, std::ostream& out, std::ostream& err) {
  err << "spellstride: no display (" << why << "); playing headless with the bot\n";
  HostOptions headless = options;
  headless.headless = true;
  headless.autoplay = true;
  return runHeadless(headless, out);
}

// Honours the swap interval and target rate the game set, whichever scene set them last.
class Pacer {
 public:
  explicit Pacer(engine::GlfwWindow& window) : window_(window) {}

  void wait(const engine::FramePacing& pacing, Clock::time_point frameStart) {
    const int swapInterval = std::max(0, pacing.vSyncCount);
    if (swapInterval != swapInterval_) window_.setSwapInterval(swapInterval_ = swapInterval);
    const double hz = window_.refreshRate() > 0.0 ? window_.refreshRate() : kFallbackHz;
    const auto interval = pacing.frameInterval(hz, hz);
    // Sleeping too when vsync is on: a display server that does not block on swaps (Xvfb)
    // would otherwise spin.
    if (interval) std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(*interval));
  }

 private:
  engine::GlfwWindow& window_;
  int swapInterval_ = -1;
};

// A minimised window is the app sent to the background, as on a phone: the game hears the
// pause and stands still until the window comes back, then hears the resume.
class PauseWhileIconified {
 public:
  // Whether the game runs this frame.
  bool update(const engine::GlfwWindow& window, engine::World& world) {
    if (window.iconified() != paused_) world.pause(paused_ = window.iconified());
    return !paused_;
  }

 private:
  bool paused_ = false;
};

// One displayed frame: a world step, the picture letterboxed into the window.
void stepAndShow(engine::GlfwWindow& window, engine::World& world, engine::WindowInput& mouse, bot::AutoPlayer* bot,
                 float dt) {
  const glm::ivec2 framebuffer = window.framebufferSize();
  // A resized window reshapes the screen; the interface lays itself out again at once.
  world.screen() = engine::Screen::portraitFor(framebuffer.x, framebuffer.y);
  const glm::ivec2 screen(world.screen().width, world.screen().height);
  const engine::Rect viewport = engine::Letterbox::fit(framebuffer, screen).viewport();
  mouse.setGeometry(window.size(), framebuffer, screen);
  if (bot) bot->beforeFrame();
  auto& renderer = world.service<engine::RenderService>();
  renderer.setDrawSize(world, static_cast<int>(viewport.width), static_cast<int>(viewport.height));
  renderer.requestFrame();
  world.step(dt);
  renderer.present(viewport, framebuffer.x, framebuffer.y);
  window.swapBuffers();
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

  prepareGame(options);
  // Both inputs are declared before the world, which keeps a pointer to one of them.
  engine::WindowInput mouse;
  engine::ScriptedInput botHand;
  engine::World world(assetsRoot(options));
  // The camera rig reads the screen's shape when a level starts, so it is set before the first one.
  const glm::ivec2 framebuffer = window->framebufferSize();
  world.screen() = engine::Screen::portraitFor(framebuffer.x, framebuffer.y);
  if (!world.service<engine::RenderService>().attach(world, error)) {
    err << "spellstride: the window cannot draw: " << error << "\n";
    return 1;
  }
  world.service<engine::AudioService>().openDevice();
  applyEffectsOption(world, options);
  const std::unique_ptr<bot::AutoPlayer> bot = botFor(options, world, botHand);
  // While the bot plays the mouse is not read, so its events are not even queued.
  window->attach(bot ? nullptr : &mouse);
  world.setInputSource(bot ? static_cast<engine::InputSource*>(&botHand) : &mouse);
  if (!world.loadScene(options.scene.empty() ? kBootScene : options.scene)) return 1;

  Pacer pacer(*window);
  PauseWhileIconified pause;
  const StopOnSignals stopOnSignals;
  Clock::time_point last = Clock::now();
  float dt = options.dt;
  // Frames count only when they are shown, so --frames N shows N whatever the window went through.
  for (long frame = 0; !window->closeRequested() && !stopRequested && (options.frames < 0 || frame < options.frames);) {
    window->pollEvents();
    const Clock::time_point start = Clock::now();
    if (!pause.update(*window, world)) {
      window->waitEvents(kMaxStep);
      last = Clock::now();  // the time away is not game time
      continue;
    }
    if (frame > 0) dt = std::clamp(std::chrono::duration<float>(start - last).count(), 0.0f, kMaxStep);
    last = start;
    stepAndShow(*window, world, mouse, bot.get(), dt);
    pacer.wait(world.service<engine::FramePacing>(), start);
    ++frame;
  }
  // Quitting runs the game's quit-time work (saving progress, the authoring scene's templates).
  world.quit();
  return 0;
}
