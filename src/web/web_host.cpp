// The browser host: storage first, then the boot scene, then one run-loop pass per animation
// frame, drawn into the canvas in the render stage.
#include "web/web_host.h"

#include "engine/audio/audio_service.h"
#include "engine/core/frame_clock.h"
#include "engine/core/run_loop.h"
#include "engine/core/world.h"
#include "engine/input/input_recorder.h"
#include "engine/frame/frame.h"
#include "engine/render/gl/render_service.h"
#include "engine/storage/data_dir.h"
#include "spellstride/boot_scene.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/SessionFiles.h"
#include "web/page_analytics.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

namespace {

// A tab in the background gets no frames; coming back must not jump the game ahead.
constexpr float kLongestStep = 0.1f;

EM_JS(void, web_report_fatal, (const char* text), {
  const message = UTF8ToString(text);
  if (Module.onFatal) Module.onFatal(message);
});

EM_JS(void, web_report_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, web_report_scene_start, (), {
  if (Module.onSceneStart) Module.onSceneStart();
});

// The rule that shows the page's "Turn your phone upright" message (page.css).
EM_JS(int, web_held_sideways, (), {
  Module.sidewaysQuery = Module.sidewaysQuery || matchMedia("(orientation: landscape) and (pointer: coarse)");
  return Module.sidewaysQuery.matches;
});

// A page may start its audio only after a user activation, and a touchstart is none: emscripten's
// own listeners, which run once, on touchstart among others, leave a phone silent. Every
// activation that finds the audio not running asks again, so a refused resume is retried, as is
// one the browser interrupted (a call on the phone).
EM_JS(void, web_resume_audio_on_activation, (), {
  const resume = function() {
    const context = typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    if (context && context.state !== "running") context.resume().catch(function() {});
  };
  for (const type of ["pointerup", "touchend", "click", "keydown"])
    document.addEventListener(type, resume, { capture: true, passive: true });
});

void fatal(const std::string& error) {
  std::fprintf(stderr, "WEB: %s\n", error.c_str());
  web_report_fatal(error.c_str());
}

}  // namespace

namespace web {

WebHost::WebHost(std::string scene, bool record)
    : scene_(scene.empty() ? kBootScene : std::move(scene)), record_(record) {
  registerGameTypes();
}

WebHost::~WebHost() = default;

void WebHost::run() {
  std::string error;
  canvas_ = Canvas::open(kCanvas, error);
  if (!canvas_) {
    fatal(error);
    return;
  }
  const engine::Screen screen;
  input_ = std::make_unique<BrowserInput>(kCanvas, glm::ivec2(screen.width, screen.height));
  storage_.mount();
  page_analytics::start();
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebHost::onVisibility);
  emscripten_set_beforeunload_callback(this, &WebHost::onUnload);
  emscripten_set_main_loop_arg(&WebHost::frameThunk, this, 0, 1);
}

long WebHost::frames() const { return loop_ ? loop_->frames() : 0; }

void WebHost::frameThunk(void* self) { static_cast<WebHost*>(self)->frame(); }

// A tab put away is the app paused, as on a phone: the game hears it both ways.
EM_BOOL WebHost::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  host.hidden_ = event->hidden != 0;
  host.followPause();
  return EM_FALSE;
}

// A phone held sideways shows only the message asking to turn it: the level must not be
// played on, and lost, behind it.
void WebHost::followPause() {
  if (loop_) loop_->setPaused(hidden_ || web_held_sideways() != 0);
}

void WebHost::reportSceneStart() {
  if (world_->activeSceneId() == reportedScene_) return;
  reportedScene_ = world_->activeSceneId();
  web_report_scene_start();
}

// Leaving the page is quitting the app: what quitting saves (the authoring scene's
// templates) is written and handed to IndexedDB while the page still runs.
const char* WebHost::onUnload(int /*type*/, const void* /*event*/, void* self) {
  static_cast<WebHost*>(self)->quit();
  return nullptr;  // no "leave this page?" question
}

void WebHost::quit() {
  if (loop_) {
    loop_->quit();
    endGame();
  }
  keepWrites();
}

void WebHost::keepWrites() {
  storage_.syncAfterWrites([this] { templates_.keep(); });
}

void WebHost::endGame() {
  loop_.reset();
  clock_.reset();
  world_.reset();
  emscripten_cancel_main_loop();
}

// A level reads the screen's shape as it starts.
void WebHost::followCanvasShape() {
  if (canvas_->followPage(world_->screen())) input_->setScreenSize({world_->screen().width, world_->screen().height});
}

void WebHost::startGame() {
  templates_.restore();
  world_ = std::make_unique<engine::World>();
  std::string error;
  if (!world_->service<engine::RenderService>().attach(canvas_->surface(), engine::buildFrame, error)) {
    fatal("the renderer could not start: " + error);
    endGame();
    return;
  }
  // The page's audio stays suspended until the first touch or click; the queued mix starts
  // playing then.
  world_->service<engine::AudioService>().openDevice();
  web_resume_audio_on_activation();
  followCanvasShape();
  startRecording();
  clock_ = std::make_unique<engine::ElapsedClock>(kLongestStep);
  loop_ = std::make_unique<engine::RunLoop>(*world_, *clock_, engine::recordedInput(recorder_.get(), *input_));
  if (!world_->loadScene(scene_)) {
    web_report_fatal(("the scene '" + scene_ + "' could not be loaded").c_str());
    endGame();
    return;
  }
  if (recorder_) loop_->hooks().pauseChanged = [this](bool paused) { recorder_->pause(paused); };
  loop_->hooks().events = [this] { followPause(); };
  loop_->hooks().beforeStep = [this] { followCanvasShape(); };
  loop_->hooks().afterStep = [this] {
    if (loop_->frames() == 1) web_report_first_frame();
    reportSceneStart();
    analytics_.printNew();
    keepWrites();
  };
  // The first step counts from here, not from before the scene loaded.
  clock_->resume();
}

// From the saved data just read and the screen just taken, so a replay starts where this did.
void WebHost::startRecording() {
  if (!record_) return;
  engine::SessionStart start;
  start.scene = scene_;
  start.screen = world_->screen();
  start.host = {{"browser", true}};
  start.files = captureSessionFiles(engine::dataDirectory());
  recorder_ = std::make_unique<engine::InputRecorder>(recordText_, start, world_->clock(), world_->screen());
}

std::string WebHost::recording() const {
  return recorder_ ? recordText_.str() + engine::sessionEndLine(recorder_->frames()) : std::string();
}

void WebHost::frame() {
  if (!loop_) {
    // Saved progress must be in place before the boot scene reads it.
    if (storage_.state() == BrowserStorage::State::Loading) return;
    startGame();
    if (!loop_) return;
  }
  loop_->tick();
}

}  // namespace web
