// The browser's frame loop: storage first, then the boot scene, then one step per frame.
#include "web/web_host.h"

#include "engine/audio/audio_service.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/core/world.h"
#include "engine/input/input_recorder.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"
#include "spellstride/shell/SessionFiles.h"

#include <GLFW/glfw3.h>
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

}  // namespace

namespace web {

WebHost::WebHost(std::string scene, bool record)
    : scene_(scene.empty() ? kBootScene : std::move(scene)), record_(record) {
  registerGameTypes();
}

WebHost::~WebHost() {
  // GL objects go while their context is still there.
  renderer_.reset();
  if (window_) glfwDestroyWindow(window_);
  glfwTerminate();
}

bool WebHost::openCanvas(std::string& error) {
  if (!glfwInit()) {
    error = "GLFW could not start";
    return false;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  // The drawing buffer is the game's screen; the page scales the canvas to the phone.
  const engine::Screen screen;
  window_ = glfwCreateWindow(screen.width, screen.height, "Spellstride", nullptr, nullptr);
  if (!window_) {
    error = "this browser gives no WebGL 2 context";
    return false;
  }
  glfwMakeContextCurrent(window_);
  renderer_ = std::make_unique<engine::GlRenderer>();
  if (!renderer_->ready()) {
    error = "the renderer could not start: " + renderer_->error();
    return false;
  }
  input_ = std::make_unique<BrowserInput>(kCanvas, glm::ivec2(screen.width, screen.height));
  return true;
}

void WebHost::run() {
  std::string error;
  if (!openCanvas(error)) {
    std::fprintf(stderr, "WEB: %s\n", error.c_str());
    web_report_fatal(error.c_str());
    return;
  }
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
  if (host.world_ && host.recorder_) host.recorder_->pause(event->hidden != 0);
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

// The page sizes the canvas to the phone; the game's screen takes that shape. The drawing
// buffer has the phone's own pixels (never more than the screen's), so nothing is stretched and
// no pixel is drawn that the phone cannot show. A level reads the shape as it starts.
void WebHost::followCanvasShape() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const engine::Screen shape = engine::Screen::portraitFor(static_cast<int>(cssWidth), static_cast<int>(cssHeight));
  const double devicePixels = std::min(static_cast<double>(shape.width), cssWidth * emscripten_get_device_pixel_ratio());
  const glm::ivec2 buffer(static_cast<int>(devicePixels),
                          static_cast<int>(devicePixels * shape.height / shape.width));
  if (shape == world_->screen() && buffer == buffer_) return;
  world_->screen() = shape;
  buffer_ = buffer;
  emscripten_set_canvas_element_size(kCanvas, buffer.x, buffer.y);
  input_->setScreenSize({shape.width, shape.height});
}

void WebHost::startGame() {
  storage_.restoreTemplates();
  world_ = std::make_unique<engine::World>();
  // The page's audio stays suspended until the first touch or click; emscripten's OpenAL
  // resumes it then, and the queued mix starts playing.
  world_->service<engine::AudioService>().openDevice();
  followCanvasShape();
  startRecording();
  world_->setInputSource(recorder_ ? recorder_->wrap(*input_) : input_.get());
  if (!world_->loadScene(scene_)) {
    const std::string error = "the scene '" + scene_ + "' could not be loaded";
    web_report_fatal(error.c_str());
    world_.reset();
    emscripten_cancel_main_loop();
  }
}

// From the saved data just read and the screen just taken, so a replay starts where this did.
void WebHost::startRecording() {
  if (!record_) return;
  engine::SessionStart start;
  start.scene = scene_;
  start.screen = world_->screen();
  start.host = {{"browser", true}};
  start.files = engine::captureFiles(engine::dataDirectory(), sessionFiles());
  recorder_ = std::make_unique<engine::InputRecorder>(recordText_, start, world_->clock(), world_->screen());
}

std::string WebHost::recording() const {
  return recorder_ ? recordText_.str() + engine::sessionEndLine(recorder_->frames()) : std::string();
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
  renderer_->draw(*world_, buffer_.x, buffer_.y);
  if (++frames_ == 1) web_report_first_frame();
  analytics_.printNew();
  storage_.syncAfterWrites();
}

}  // namespace web
