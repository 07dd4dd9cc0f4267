// A resizable GLFW window with a current OpenGL ES 3.0 context, its events routed to a
// WindowInput, and whether it is minimised. One per process: GLFW itself is started with it
// and ended with it.
#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct GLFWwindow;

namespace engine {

class WindowInput;

class GlfwWindow {
 public:
  // Phone-shaped when `size` is zero: 540 x 960, smaller where the monitor is shorter.
  // Null, with GLFW's reason in `error`, when there is no display or no GL ES 3.0 context.
  static std::unique_ptr<GlfwWindow> open(glm::ivec2 size, const std::string& title, std::string& error);
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Events go to `input` from the next poll on; it must outlive the window or be detached.
  void attach(WindowInput* input);
  void pollEvents();
  // Sleeps until an event comes, or `seconds` pass.
  void waitEvents(double seconds);
  bool closeRequested() const;
  // Minimised (or hidden by the window manager), as the last event said.
  bool iconified() const { return iconified_; }
  void swapBuffers();
  // Display refreshes per swap; 0 swaps at once.
  void setSwapInterval(int interval);

  glm::ivec2 size() const;             // window coordinates
  glm::ivec2 framebufferSize() const;  // pixels
  // The monitor's refresh rate in Hz; 0 when unknown.
  double refreshRate() const;

 private:
  explicit GlfwWindow(GLFWwindow* window) : window_(window) {}
  GLFWwindow* window_ = nullptr;
  WindowInput* input_ = nullptr;
  bool iconified_ = false;
};

}  // namespace engine
