// The renderer's frame in a real window's framebuffer, letterboxed. Needs a display: without
// one the test runs itself again under xvfb-run when that exists, and is skipped otherwise.
#include <gtest/gtest.h>

#include "../render_gl/single_threaded_rasteriser.h"
#include "engine/backends/glfw/glfw_window.h"
#include "engine/backends/glfw/letterbox.h"
#include "engine/backends/glfw/window_surface.h"
#include "engine/core/world.h"
#include "engine/frame/frame.h"
#include "engine/render/gl/render_service.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "xvfb.h"

#include <GLES3/gl3.h>

#include <cstdlib>
#include <filesystem>

namespace {

using engine::Color32;

// Being set is enough: a variable holding an empty string still counts as a display here.
bool haveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Reads from the framebuffer bound in the current GL context, with y counted from the bottom. The
// four bytes land straight in the colour, so its layout must be red, green, blue, alpha.
Color32 windowPixel(int x, int y) {
  Color32 c;
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &c);
  return c;
}

TEST(WindowPresent, TheFrameFillsTheLetterboxAndTheBarsAreBlack) {
  if (!haveDisplay()) {
    if (!window_test::haveXvfb()) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The filter limits the second run to this test. xvfb-run sets DISPLAY for it, so it takes the
    // path below instead of starting itself again.
    const std::string again = window_test::underXvfb(
        "'" + self + "' --gtest_filter=WindowPresent.TheFrameFillsTheLetterboxAndTheBarsAreBlack >/dev/null 2>&1");
    EXPECT_EQ(std::system(again.c_str()), 0) << "failed under Xvfb: " << again;
    return;
  }
  std::string error;
  auto window = engine::GlfwWindow::open({300, 300}, "test", error);
  ASSERT_NE(window, nullptr) << error;
  engine::World world;
  world.screen() = {100, 200};
  engine::Object& ui = world.createObject("UI");
  ui.addComponent<engine::UIRect>();
  ui.addComponent<engine::Canvas>();
  engine::Object& fill = world.createObject("Fill", &ui);
  auto& rect = fill.addComponent<engine::UIRect>();
  // Anchors at opposite corners with no extra size stretch the image over the whole canvas, so
  // every pixel of the picture should be red.
  rect.setAnchorMin(glm::vec2(0.0f));
  rect.setAnchorMax(glm::vec2(1.0f));
  rect.setSizeDelta(glm::vec2(0.0f));
  fill.addComponent<engine::Image>().color = {1, 0, 0, 1};
  auto surface = engine::WindowSurface::open(*window, world.screen(), error);
  ASSERT_NE(surface, nullptr) << error;
  // The reference is taken before the surface is moved away, as the pointer is empty afterwards.
  // It stays good while the render service keeps the surface.
  const engine::WindowSurface& shown = *surface;
  ASSERT_TRUE(world.service<engine::RenderService>().attach(std::move(surface), engine::buildFrame, error)) << error;

  // The step draws and swaps in its render stage; the kept frame is copied again to be read.
  world.step(1.0f / 60.0f);
  shown.present();
  // The framebuffer can differ from the 300 by 300 asked for, so the sample points are worked out
  // from its real size.
  const glm::ivec2 framebuffer = window->framebufferSize();
  // With 300 by 300 pixels, a 100 by 200 picture scales by 1.5 to 150 by 300 and leaves 75 on each
  // side. The samples are then x = 150 and 76 in the picture, 73 and 298 in the bars.
  const engine::Rect viewport = engine::Letterbox::fit(framebuffer, {100, 200}).viewport();
  const int cx = framebuffer.x / 2, cy = framebuffer.y / 2;
  EXPECT_EQ(windowPixel(cx, cy), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(windowPixel(static_cast<int>(viewport.x) + 1, cy), (Color32{255, 0, 0, 255}));
  // The fill is pure red, so a red channel of 0 is enough to tell a bar from the picture.
  EXPECT_EQ(windowPixel(static_cast<int>(viewport.x) - 2, cy).r, 0) << "the left bar";
  EXPECT_EQ(windowPixel(framebuffer.x - 2, cy).r, 0) << "the right bar";
  EXPECT_GT(viewport.x, 0.0f) << "a square window letterboxes a portrait picture";
}

}  // namespace
