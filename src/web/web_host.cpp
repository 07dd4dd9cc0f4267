// The browser's frame loop: storage first, then the boot scene, then one step per frame.
#include "web/web_host.h"

#include "engine/audio/audio_service.h"
#include "engine/core/world.h"
#include "engine/render/gl/render_service.h"
#include "spellstride/boot_scene.h"
#include "spellstride/register_types.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

namespace {

// A tab in the background gets no frames; coming back must not jump the game ahead.
constexpr double kLongestStep = 0.1;

EM_JS(void, web_report_fatal, (const char* text), {
  const message = UTF8ToString(text);
  if (Module.onFatal) Module.onFatal(message);
});

EM_JS(void, web_report_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

void fatal(const std::string& error) {
  std::fprintf(stderr, "WEB: %s\n", error.c_str());
  web_report_fatal(error.c_str());
}

}  // namespace

namespace web {

WebHost::WebHost(std::string scene) : scene_(scene.empty() ? kBootScene : std::move(scene)) { registerGameTypes(); }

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
  emscripten_set_visibilitychange_callback(this, EM_FALSE, &WebHost::onVisibility);
  emscripten_set_beforeunload_callback(this, &WebHost::onUnload);
  emscripten_set_main_loop_arg(&WebHost::frameThunk, this, 0, 1);
}

void WebHost::frameThunk(void* self) { static_cast<WebHost*>(self)->frame(); }

// A tab put away is the app paused, as on a phone: the game hears it both ways.
EM_BOOL WebHost::onVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& host = *static_cast<WebHost*>(self);
  if (host.world_) host.world_->pause(event->hidden != 0);
  return EM_FALSE;
}

// Leaving the page is quitting the app: what quitting saves (the authoring scene's
// templates) is written and handed to IndexedDB while the page still runs.
const char* WebHost::onUnload(int /*type*/, const void* /*event*/, void* self) {
  static_cast<WebHost*>(self)->quit();
  return nullptr;  // no "leave this page?" question
}

void WebHost::quit() {
  if (world_) {
    world_->quit();
    world_.reset();
    emscripten_cancel_main_loop();
  }
  storage_.syncAfterWrites();
}

// A level reads the screen's shape as it starts.
void WebHost::followCanvasShape() {
  if (canvas_->followPage(world_->screen())) input_->setScreenSize({world_->screen().width, world_->screen().height});
}

void WebHost::startGame() {
  storage_.restoreTemplates();
  world_ = std::make_unique<engine::World>();
  std::string error;
  if (!world_->service<engine::RenderService>().attach(canvas_->surface(), error)) {
    fatal("the renderer could not start: " + error);
    world_.reset();
    emscripten_cancel_main_loop();
    return;
  }
  // The page's audio stays suspended until the first touch or click; emscripten's OpenAL
  // resumes it then, and the queued mix starts playing.
  world_->service<engine::AudioService>().openDevice();
  world_->setInputSource(input_.get());
  followCanvasShape();
  if (!world_->loadScene(scene_)) {
    web_report_fatal(("the scene '" + scene_ + "' could not be loaded").c_str());
    world_.reset();
    emscripten_cancel_main_loop();
  }
}

void WebHost::frame() {
  if (!world_) {
    // Saved progress must be in place before the boot scene reads it.
    if (storage_.state() == BrowserStorage::State::Loading) return;
    startGame();
    if (!world_) return;
    lastTime_ = emscripten_get_now();
  }
  const double now = emscripten_get_now();
  const double dt = std::clamp((now - lastTime_) / 1000.0, 0.0, kLongestStep);
  lastTime_ = now;
  followCanvasShape();
  world_->step(static_cast<float>(dt));
  if (++frames_ == 1) web_report_first_frame();
  analytics_.printNew();
  storage_.syncAfterWrites();
}

}  // namespace web
