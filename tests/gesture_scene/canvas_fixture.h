// A 64 x 64 canvas filling the middle of a 1024 x 1024 screen, 8 screen pixels per canvas
// pixel, driven by scripted input; the helpers take canvas pixels, so tests read in them.
#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "spellstride/gesture/Drawable.h"
#include "spellstride/gesture/GestureTemplates.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gesture_scene {

constexpr int kSide = 64;
const engine::Color32 kRed{255, 0, 0, 255};
const engine::Color32 kClean{0, 0, 0, 0};

struct CanvasFixture : ::testing::Test {
  CanvasFixture() {
    registerGameTypes();
    world.screen() = {1024, 1024};
    world.setInputSource(&input);
    // The store loads once per process; tests put in it what they need.
    GestureTemplates::Get().RawTemplates.clear();
    GestureTemplates::Get().ProceedTemplates.clear();
    EXPECT_TRUE(world.loadScene("Scenes/Canvas.json"));
    drawable = world.findFirst<Inkpad::Drawable>();
    EXPECT_NE(drawable, nullptr);
  }

  // The screen point over canvas pixel (x, y); fractions land between pixels.
  static glm::vec2 Screen(glm::vec2 pixel) { return glm::vec2(256.0f) + pixel * 8.0f; }

  void step() { world.step(1.0f / 60.0f); }
  void press(glm::vec2 pixel) {
    input.press(Screen(pixel));
    step();
  }
  void moveTo(glm::vec2 pixel) {
    input.moveTo(Screen(pixel));
    step();
  }
  void release() {
    input.release();
    step();
  }
  void tap(glm::vec2 pixel) {
    press(pixel);
    release();
  }
  void space() {
    input.keyDown(engine::Key::Space);
    step();
  }

  engine::Color32 pixel(int x, int y) const { return drawable->drawable_texture->pixels()[y * kSide + x]; }
  // Every pixel of the canvas that is not clean, as "x,y".
  std::vector<std::string> painted() const {
    std::vector<std::string> out;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (pixel(x, y) != kClean) out.push_back(std::to_string(x) + "," + std::to_string(y));
    return out;
  }

  engine::World world{SPELLSTRIDE_TEST_DATA_DIR "/gesture"};
  engine::ScriptedInput input;
  Inkpad::Drawable* drawable = nullptr;
};

// Every "x,y" of the square [x0, x1] × [y0, y1], in the order painted() lists them.
inline std::vector<std::string> Square(int x0, int x1, int y0, int y1) {
  std::vector<std::string> out;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) out.push_back(std::to_string(x) + "," + std::to_string(y));
  return out;
}

}  // namespace gesture_scene
