// Queued window events to one frame's input state, one press or release per frame.
#include "engine/backends/glfw/window_input.h"

#include <GLFW/glfw3.h>

#include <optional>

namespace engine {

namespace {

// GLFW callbacks fill a queue of button changes, and sample hands out at most one of them a frame,
// so a press and release arriving together become two frames of input. Positions are queued in
// window coordinates and converted only in sample, with the geometry last given to setGeometry.
// Keys and text take their own path through typed_, which sample empties into the same state.
std::optional<Key> gameKey(int key) {
  switch (key) {
    case GLFW_KEY_SPACE: return Key::Space;
    case GLFW_KEY_G: return Key::G;
    case GLFW_KEY_H: return Key::H;
    case GLFW_KEY_P: return Key::P;
    case GLFW_KEY_ESCAPE: return Key::Escape;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: return Key::Enter;
    case GLFW_KEY_BACKSPACE: return Key::Backspace;
    default: return std::nullopt;
  }
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
// Values from 0x110000 up append nothing.
void appendUtf8(std::string& out, unsigned int c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

void WindowInput::setGeometry(glm::ivec2 windowSize, glm::ivec2 framebufferSize, glm::ivec2 screenSize) {
  // A window with a zero side would divide by zero, so the scale falls back to 1. An 800 x 600
  // window with a 1600 x 1200 framebuffer gives 2 on both axes.
  pixelsPerUnit_ =
      windowSize.x > 0 && windowSize.y > 0 ? glm::vec2(framebufferSize) / glm::vec2(windowSize) : glm::vec2(1.0f);
  framebufferHeight_ = static_cast<float>(framebufferSize.y);
  letterbox_ = Letterbox::fit(framebufferSize, screenSize);
}

void WindowInput::cursorMoved(double x, double y) { cursor_ = {x, y}; }

void WindowInput::mouseButton(int button, int action) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  const bool down = action == GLFW_PRESS;
  // Compared with the last queued state, not the one the game has seen, so presses and releases
  // alternate in the queue. It also makes focusLost do nothing when the button is already up, and
  // drops a release that follows it.
  if (down == queuedDown_) return;
  queuedDown_ = down;
  transitions_.push_back({down, cursor_});
}

void WindowInput::focusLost() { mouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE); }

void WindowInput::key(int key, int action) {
  const auto k = gameKey(key);
  if (!k) return;
  // Held Backspace repeats, as it does in any text field; the other keys act once.
  if (action == GLFW_PRESS || (action == GLFW_REPEAT && *k == Key::Backspace)) typed_.key(*k);
}

void WindowInput::character(unsigned int codepoint) {
  std::string text;
  appendUtf8(text, codepoint);
  typed_.text(text);
}

glm::vec2 WindowInput::toScreen(glm::dvec2 windowPoint) const {
  const glm::vec2 pixels = glm::vec2(windowPoint) * pixelsPerUnit_;
  // Window points count down from the top and the letterbox counts up from the bottom: pixel y 200
  // in a height of 1200 becomes 1000.
  return letterbox_.toPicture({pixels.x, framebufferHeight_ - pixels.y});
}

void WindowInput::sample(InputState& state, std::int64_t /*frame*/) {
  // Kept before the state is overwritten, as deriveTouch below needs the previous frame's values.
  const bool wasHeld = state.pointerHeld;
  const glm::vec2 previous = state.pointerPosition;
  state.platform = InputPlatform::Desktop;
  state.pointerPressed = false;
  state.pointerReleased = false;
  // A click quicker than a frame still shows the button down for one frame.
  if (!transitions_.empty()) {
    const Transition t = transitions_.front();
    transitions_.pop_front();
    state.pointerHeld = t.down;
    state.pointerPressed = t.down;
    state.pointerReleased = !t.down;
    state.pointerPosition = toScreen(t.at);
  }
  // While changes are still queued the pointer stays where the one just taken happened; once none
  // are left, the live cursor position is used, even in the frame that took the last change.
  if (transitions_.empty()) state.pointerPosition = toScreen(cursor_);
  typed_.take(state);
  deriveTouch(state, wasHeld, previous);
}

}  // namespace engine
