// The browser's touches, mouse and keys as the engine's input: the first touch follows the
// touch rules, a mouse the mouse rules. Events are queued as the page delivers them and handed to
// the frame loop once a frame, in the world's screen pixels (origin bottom left).
#pragma once

#include "engine/input/input.h"

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

#include <deque>
#include <string>
#include <vector>

namespace web {

class BrowserInput : public engine::InputSource {
 public:
  // Listens on the canvas (a CSS selector) whose drawing buffer is `screenSize` pixels; touches
  // anywhere on the page are the game's, so a finger starting beside the canvas still counts.
  BrowserInput(std::string canvas, glm::ivec2 screenSize);
  ~BrowserInput() override;
  BrowserInput(const BrowserInput&) = delete;
  BrowserInput& operator=(const BrowserInput&) = delete;

  void sample(engine::InputState& state, std::int64_t frame) override;
  // The drawing buffer's size after the page changed the canvas's shape.
  void setScreenSize(glm::ivec2 screenSize) { screenSize_ = screenSize; }

 private:
  enum class Change { Down, Up, Cancel };
  struct Transition {
    Change change = Change::Down;
    glm::vec2 at{0.0f};
  };

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  void touch(int type, const EmscriptenTouchEvent& event);
  void mouse(int type, const EmscriptenMouseEvent& event);
  // True when the key meant something to the game, so the page does not act on it too.
  bool key(const EmscriptenKeyboardEvent& event);
  // A point in the page's CSS pixels (client coordinates) in screen pixels; points beside the
  // canvas land on its nearest edge.
  glm::vec2 toScreen(long clientX, long clientY) const;
  void queue(Change change, glm::vec2 at);

  std::string canvas_;
  glm::vec2 screenSize_;
  engine::InputPlatform platform_ = engine::InputPlatform::Desktop;
  std::deque<Transition> transitions_;
  glm::vec2 cursor_{0.0f};
  bool queuedDown_ = false;
  int trackedTouch_ = -1;  // the browser's identifier of the first touch; -1 when none
  int touchesDown_ = 0;
  engine::KeyQueue typed_;
};

}  // namespace web
