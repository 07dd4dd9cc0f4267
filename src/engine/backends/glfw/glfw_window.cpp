// GLFW start-up, the ES context hints and the event callbacks.
#include "engine/backends/glfw/glfw_window.h"

#include "engine/backends/glfw/window_input.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace engine {

namespace {

// Starts GLFW, opens one window with an OpenGL ES 3.0 context and passes its events on. open()
// installs the error callback before anything else, so a failure in a later step can be reported
// in GLFW's own words. The window's user pointer leads from GLFW's C callbacks back to the
// GlfwWindow, and from there to whatever input is attached at that moment. Events arrive while
// pollEvents() or waitEvents() runs.
constexpr glm::ivec2 kPhoneSize{540, 960};

// GLFW reports failures through a callback; the last one becomes the caller's message.
std::string& lastGlfwError() {
  static std::string text;
  return text;
}

void onGlfwError(int /*code*/, const char* description) { lastGlfwError() = description ? description : "unknown"; }

glm::ivec2 phoneSize() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode || mode->height <= 0) return kPhoneSize;
  // Leave room for the desktop's bars and the window's title.
  const int height = std::min(kPhoneSize.y, mode->height * 85 / 100);
  // A 1080-line monitor gives a height of 918 and a width of 918 * 540 / 960 = 516. Multiplying
  // before dividing keeps the integer ratio from becoming 0.
  return {height * kPhoneSize.x / kPhoneSize.y, height};
}

GLFWwindow* createWindow(glm::ivec2 size, const std::string& title) {
  // Hints persist between windows, so they are reset before being set.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
#ifndef __EMSCRIPTEN__
  // EGL first, the same driver path the off-screen renderer takes; the native API otherwise.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  // A failed attempt leaves its message in lastGlfwError(), even if the native attempt then
  // succeeds; open() reads the text only when there is no window at all.
  if (GLFWwindow* w = glfwCreateWindow(size.x, size.y, title.c_str(), nullptr, nullptr)) return w;
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
#endif
  return glfwCreateWindow(size.x, size.y, title.c_str(), nullptr, nullptr);
}

GlfwWindow* owner(GLFWwindow* w) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::open(glm::ivec2 size, const std::string& title, std::string& error) {
  // GLFW allows this call before glfwInit, which lets the callback catch start-up failures too.
  glfwSetErrorCallback(onGlfwError);
  lastGlfwError().clear();
  if (!glfwInit()) {
    error = lastGlfwError().empty() ? "GLFW cannot start" : lastGlfwError();
    return nullptr;
  }
  // One side at zero or below replaces both, so a lone width is not kept.
  if (size.x <= 0 || size.y <= 0) size = phoneSize();
  GLFWwindow* window = createWindow(size, title);
  if (!window) {
    error = lastGlfwError().empty() ? "no OpenGL ES 3.0 window" : lastGlfwError();
    // No GlfwWindow exists yet whose destructor would end GLFW.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  std::unique_ptr<GlfwWindow> result(new GlfwWindow(window));
  // Set before any callback is installed, since owner() is dereferenced without a null test. The
  // object stays at its heap address when the unique_ptr is returned, so the pointer remains good.
  glfwSetWindowUserPointer(window, result.get());
  // A window manager may open it minimised; from then on the events say.
  result->iconified_ = glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_TRUE;
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) { owner(w)->iconified_ = iconified != 0; });
  return result;
}

GlfwWindow::~GlfwWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void GlfwWindow::attach(WindowInput* input) {
  input_ = input;
  // The callbacks capture nothing, as GLFW takes plain function pointers. They look up input_ at
  // each event, so attach(nullptr) detaches and a second call switches to another input.
  glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double x, double y) {
    if (WindowInput* in = owner(w)->input_) in->cursorMoved(x, y);
  });
  glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int /*mods*/) {
    if (WindowInput* in = owner(w)->input_) in->mouseButton(button, action);
  });
  glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
    if (WindowInput* in = owner(w)->input_) in->key(key, action);
  });
  glfwSetCharCallback(window_, [](GLFWwindow* w, unsigned int codepoint) {
    if (WindowInput* in = owner(w)->input_) in->character(codepoint);
  });
  glfwSetWindowFocusCallback(window_, [](GLFWwindow* w, int focused) {
    // Only losing the focus is passed on; gaining it is ignored.
    if (WindowInput* in = owner(w)->input_; in && !focused) in->focusLost();
  });
}

void GlfwWindow::pollEvents() { glfwPollEvents(); }
void GlfwWindow::waitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
bool GlfwWindow::closeRequested() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }
void GlfwWindow::swapBuffers() { glfwSwapBuffers(window_); }
// GLFW applies the interval to the context current on the calling thread, which open() made this
// window's.
void GlfwWindow::setSwapInterval(int interval) { glfwSwapInterval(interval); }

glm::ivec2 GlfwWindow::size() const {
  glm::ivec2 s{0};
  glfwGetWindowSize(window_, &s.x, &s.y);
  return s;
}

glm::ivec2 GlfwWindow::framebufferSize() const {
  glm::ivec2 s{0};
  glfwGetFramebufferSize(window_, &s.x, &s.y);
  return s;
}

double GlfwWindow::refreshRate() const {
  // This asks the primary monitor, which may not be the one showing the window.
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode ? mode->refreshRate : 0.0;
}

}  // namespace engine
