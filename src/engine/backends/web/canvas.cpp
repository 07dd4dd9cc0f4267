// The WebGL 2 context through emscripten's GLFW, and the drawing buffer following the page.
#include "engine/backends/web/canvas.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace web {

namespace {

class CanvasSurface : public engine::Surface {
 public:
  // Holds a reference to the canvas's own buffer size, so a change made by followPage shows in the
  // next begin() without a new surface.
  explicit CanvasSurface(const glm::ivec2& buffer) : buffer_(buffer) {}

  glm::ivec2 begin(const engine::Screen& /*screen*/) override {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return buffer_;
  }
  void end() override {}
  bool showsEveryFrame() const override { return true; }

 private:
  const glm::ivec2& buffer_;
};

}  // namespace

std::unique_ptr<Canvas> Canvas::open(const char* selector, std::string& error) {
  if (!glfwInit()) {
    error = "GLFW could not start";
    return nullptr;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  // The drawing buffer starts at the game's screen; followPage gives it the phone's shape.
  const engine::Screen screen;
  GLFWwindow* window = glfwCreateWindow(screen.width, screen.height, "Spellstride", nullptr, nullptr);
  if (!window) {
    error = "this browser gives no WebGL 2 context";
    // No Canvas exists yet whose destructor would shut GLFW down.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  // The selector pointer is kept, not the text, so the string must outlive the canvas.
  return std::unique_ptr<Canvas>(new Canvas(selector, window));
}

Canvas::~Canvas() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

bool Canvas::followPage(engine::Screen& screen) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(selector_, &cssWidth, &cssHeight);
  const engine::Screen shape = engine::Screen::portraitFor(static_cast<int>(cssWidth), static_cast<int>(cssHeight));
  // The width is the canvas's in device pixels, capped at the shape's, and the height follows from
  // the shape's aspect. For a 1000 by 2000 shape shown 400 CSS pixels wide at ratio 2, the buffer
  // is 800 by 1600.
  const double devicePixels =
      std::min(static_cast<double>(shape.width), cssWidth * emscripten_get_device_pixel_ratio());
  const glm::ivec2 buffer(static_cast<int>(devicePixels), static_cast<int>(devicePixels * shape.height / shape.width));
  // Setting a canvas's size clears it, even to the same value, so an unchanged shape and buffer
  // return early.
  if (shape == screen && buffer == buffer_) return false;
  screen = shape;
  buffer_ = buffer;
  emscripten_set_canvas_element_size(selector_, buffer.x, buffer.y);
  return true;
}

std::unique_ptr<engine::Surface> Canvas::surface() { return std::make_unique<CanvasSurface>(buffer_); }

}  // namespace web
