// An off-screen OpenGL ES 3.0 context through EGL: surfaceless where the driver allows it,
// else a 1 x 1 pbuffer; draws go to a framebuffer object, so no display is needed.
#pragma once

#include <EGL/egl.h>

#include <memory>
#include <string>

namespace engine {

class EglContext {
 public:
  // Null, with the reason in `error`, when no display or context can be made.
  static std::unique_ptr<EglContext> create(std::string& error);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool makeCurrent();

 private:
  EglContext() = default;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
};

}  // namespace engine
