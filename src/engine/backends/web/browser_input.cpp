// Touch and mouse callbacks of the page turned into the engine's per-frame input state.
#include "engine/backends/web/browser_input.h"

#include <emscripten.h>
#include <glm/common.hpp>

#include <algorithm>
#include <string_view>
#include <utility>

namespace web {

BrowserInput::BrowserInput(std::string canvas, glm::ivec2 screenSize)
    : canvas_(std::move(canvas)), screenSize_(screenSize) {
  // A phone starts under the touch rules; a mouse event switches to the mouse rules.
  if (EM_ASM_INT({ return navigator.maxTouchPoints > 0 ? 1 : 0; }))
    platform_ = engine::InputPlatform::Touch;
  const char* target = canvas_.c_str();
  const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_touchstart_callback(page, this, EM_TRUE, &BrowserInput::onTouch);
  emscripten_set_touchmove_callback(page, this, EM_TRUE, &BrowserInput::onTouch);
  emscripten_set_touchend_callback(page, this, EM_TRUE, &BrowserInput::onTouch);
  emscripten_set_touchcancel_callback(page, this, EM_TRUE, &BrowserInput::onTouch);
  emscripten_set_mousedown_callback(target, this, EM_TRUE, &BrowserInput::onMouse);
  emscripten_set_mousemove_callback(target, this, EM_TRUE, &BrowserInput::onMouse);
  // Released anywhere: a drag that leaves the canvas still ends.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &BrowserInput::onKey);
}

BrowserInput::~BrowserInput() {
  const char* target = canvas_.c_str();
  const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  emscripten_set_touchstart_callback(page, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(page, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(page, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(page, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

EM_BOOL BrowserInput::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  static_cast<BrowserInput*>(self)->touch(type, *event);
  return EM_TRUE;  // no scrolling, zooming or emulated mouse events while drawing
}

EM_BOOL BrowserInput::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  static_cast<BrowserInput*>(self)->mouse(type, *event);
  return type != EMSCRIPTEN_EVENT_MOUSEUP;  // the page's own buttons still get their clicks
}

EM_BOOL BrowserInput::onKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<BrowserInput*>(self)->key(*event);
}

bool BrowserInput::key(const EmscriptenKeyboardEvent& event) {
  // The browser's own shortcuts stay the browser's.
  if (event.ctrlKey || event.metaKey || event.altKey) return false;
  const std::string_view name = event.key;
  static constexpr std::pair<std::string_view, engine::Key> kKeys[] = {
      {" ", engine::Key::Space},       {"g", engine::Key::G},         {"G", engine::Key::G},
      {"h", engine::Key::H},           {"H", engine::Key::H},         {"Escape", engine::Key::Escape},
      {"Enter", engine::Key::Enter},   {"Backspace", engine::Key::Backspace}, {"p", engine::Key::P},
      {"P", engine::Key::P}};
  bool used = false;
  for (const auto& [text, key] : kKeys) {
    if (name != text) continue;
    // Held Backspace repeats, as in any text field; the other keys act once.
    if (!event.repeat || key == engine::Key::Backspace) typed_.key(key);
    used = true;
  }
  // One character (of any script) is typed text; names such as "Shift" or "ArrowUp" are not.
  const auto codePoints = std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  if (codePoints == 1 && !event.repeat) {
    typed_.text(name);
    used = true;
  }
  return used;
}

glm::vec2 BrowserInput::toScreen(long clientX, long clientY) const {
  // The canvas's place on the page, in the same client coordinates as the events.
  const double left = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().left; }, canvas_.c_str());
  const double top = EM_ASM_DOUBLE({ return document.querySelector(UTF8ToString($0)).getBoundingClientRect().top; }, canvas_.c_str());
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
  if (cssWidth <= 0.0 || cssHeight <= 0.0) return cursor_;
  const glm::vec2 unit{static_cast<float>((clientX - left) / cssWidth), static_cast<float>((clientY - top) / cssHeight)};
  const glm::vec2 clamped = glm::clamp(unit, glm::vec2(0.0f), glm::vec2(1.0f));
  return {clamped.x * screenSize_.x, (1.0f - clamped.y) * screenSize_.y};
}

void BrowserInput::queue(Change change, glm::vec2 at) {
  const bool down = change == Change::Down;
  if (down == queuedDown_) return;
  queuedDown_ = down;
  transitions_.push_back({change, at});
}

void BrowserInput::touch(int type, const EmscriptenTouchEvent& event) {
  platform_ = engine::InputPlatform::Touch;
  const bool lifting = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
  int lifted = 0;
  for (int i = 0; i < event.numTouches; ++i) {
    const EmscriptenTouchPoint& point = event.touches[i];
    if (lifting && point.isChanged) ++lifted;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && trackedTouch_ < 0 && point.isChanged) {
      trackedTouch_ = point.identifier;
      cursor_ = toScreen(point.clientX, point.clientY);
      queue(Change::Down, cursor_);
      continue;
    }
    if (point.identifier != trackedTouch_ || !point.isChanged) continue;
    cursor_ = toScreen(point.clientX, point.clientY);
    if (lifting) {
      queue(type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? Change::Cancel : Change::Up, cursor_);
      trackedTouch_ = -1;
    }
  }
  touchesDown_ = std::max(0, event.numTouches - lifted);
}

void BrowserInput::mouse(int type, const EmscriptenMouseEvent& event) {
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (event.button == 0) queue(Change::Up, cursor_);
    return;
  }
  platform_ = engine::InputPlatform::Desktop;
  cursor_ = toScreen(event.clientX, event.clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event.button == 0) queue(Change::Down, cursor_);
}

void BrowserInput::sample(engine::InputState& state, std::int64_t /*frame*/) {
  const bool wasHeld = state.pointerHeld;
  const glm::vec2 previous = state.pointerPosition;
  state.platform = platform_;
  state.pointerPressed = false;
  state.pointerReleased = false;
  typed_.take(state);
  bool canceled = false;
  // A tap quicker than a frame still shows the finger down for one frame.
  if (!transitions_.empty()) {
    const Transition t = transitions_.front();
    transitions_.pop_front();
    state.pointerHeld = t.change == Change::Down;
    state.pointerPressed = state.pointerHeld;
    state.pointerReleased = !state.pointerHeld;
    state.pointerPosition = t.at;
    canceled = t.change == Change::Cancel;
  }
  if (transitions_.empty()) state.pointerPosition = cursor_;
  engine::deriveTouch(state, wasHeld, previous);
  if (state.touchCount == 0) return;
  if (canceled) state.touch0.phase = engine::TouchPhase::Canceled;
  // Other fingers count as touches; only the first one steers.
  state.touchCount = std::max(state.touchCount, touchesDown_);
}

}  // namespace web
