// EGL set-up for the off-screen renderer.
#include "engine/backends/egl/egl_context.h"

#include <EGL/eglext.h>

#include <cstring>

namespace engine {

namespace {

// Brings up an OpenGL ES 3 context that needs no window: pick a display, initialise it, choose a
// config, create the context and a tiny pbuffer, then make them current. Each stage stores its
// handle in the EglContext as soon as it exists, so an early return lets the destructor release
// just what was made. A handle still at its EGL_NO_ value marks a stage that was not reached or
// did not succeed.
EGLDisplay openDisplay() {
  // The surfaceless platform needs no X or Wayland server; fall back to the default display.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // Without a display this asks for the client extensions; EGL returns null where it cannot list
  // them, hence the test before strstr.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (getPlatformDisplay && extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (d != EGL_NO_DISPLAY) return d;
  }
  return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error) {
  std::unique_ptr<EglContext> ctx(new EglContext());
  ctx->display_ = openDisplay();
  if (ctx->display_ == EGL_NO_DISPLAY || !eglInitialize(ctx->display_, nullptr, nullptr)) {
    error = "no EGL display";
    // Resetting the display makes the destructor return at once, so it makes no calls on a display
    // that was not initialised.
    ctx->display_ = EGL_NO_DISPLAY;
    return nullptr;
  }
  // eglCreateContext makes a context for the API bound on this thread, so the binding comes first.
  eglBindAPI(EGL_OPENGL_ES_API);
  const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                  EGL_PBUFFER_BIT,
                                  EGL_RENDERABLE_TYPE,
                                  EGL_OPENGL_ES3_BIT,
                                  EGL_RED_SIZE,
                                  8,
                                  EGL_GREEN_SIZE,
                                  8,
                                  EGL_BLUE_SIZE,
                                  8,
                                  EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // EGL counts finding no match as success, so the count is tested as well. The colour sizes are
  // minimums, not exact sizes.
  if (!eglChooseConfig(ctx->display_, configAttribs, &config, 1, &count) || count == 0) {
    error = "no EGL config for OpenGL ES 3";
    return nullptr;
  }
  const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  ctx->context_ = eglCreateContext(ctx->display_, config, EGL_NO_CONTEXT, contextAttribs);
  if (ctx->context_ == EGL_NO_CONTEXT) {
    error = "no OpenGL ES 3.0 context";
    return nullptr;
  }
  const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
  // The result is not tested here: if there is no pbuffer, makeCurrent() passes EGL_NO_SURFACE,
  // which works where the driver supports surfaceless contexts and otherwise ends in the error
  // below.
  ctx->surface_ = eglCreatePbufferSurface(ctx->display_, config, pbufferAttribs);
  if (!ctx->makeCurrent()) {
    error = "the OpenGL ES context cannot be made current";
    return nullptr;
  }
  return ctx;
}

bool EglContext::makeCurrent() { return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE; }

EglContext::~EglContext() {
  if (display_ == EGL_NO_DISPLAY) return;
  // EGL puts off destroying a context or surface that is still current, so they are released
  // first.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  // The display stays initialised: it is one per process, the next context reuses it, and
  // terminating it unloads the driver while the driver's own caches still point into it.
}

}  // namespace engine
