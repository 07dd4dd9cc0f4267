// The window's mouse and keys as the engine's input: GLFW events are queued as they come and
// handed to the frame loop once a frame, in the world's screen pixels (origin bottom left).
#pragma once

#include "engine/backends/glfw/letterbox.h"
#include "engine/input/input.h"

#include <glm/vec2.hpp>

#include <deque>
#include <string>
#include <vector>

namespace engine {

class WindowInput : public InputSource {
 public:
  // The window's size in window coordinates and in framebuffer pixels (they differ on
  // high-density screens) and the game's screen size; set each frame, as windows resize.
  void setGeometry(glm::ivec2 windowSize, glm::ivec2 framebufferSize, glm::ivec2 screenSize);

  // GLFW's callbacks, with GLFW's own codes: window coordinates from the top left.
  void cursorMoved(double x, double y);
  void mouseButton(int button, int action);
  void key(int key, int action);
  void character(unsigned int codepoint);
  // A window that loses focus mid-drag never hears the button come up: let go for it.
  void focusLost();

  void sample(InputState& state, std::int64_t frame) override;

 private:
  struct Transition {
    bool down = false;
    glm::dvec2 at{0.0};
  };
  glm::vec2 toScreen(glm::dvec2 windowPoint) const;

  std::deque<Transition> transitions_;
  glm::dvec2 cursor_{0.0};
  bool queuedDown_ = false;
  KeyQueue typed_;
  glm::vec2 pixelsPerUnit_{1.0f};
  float framebufferHeight_ = 0.0f;
  Letterbox letterbox_;
};

}  // namespace engine
