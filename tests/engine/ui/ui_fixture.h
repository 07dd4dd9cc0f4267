// A world with a 1000 x 2000 screen, scripted input and helpers that put UI elements at
// exact screen rectangles, so tests read in pixels.
#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {

struct UiFixture : ::testing::Test {
  UiFixture() {
    world.screen() = {1000, 2000};
    world.setInputSource(&input);
  }

  // An object with a UIRect covering `screen`, under `parent` (a root when null, whose
  // parent rect is the screen). The rect is anchored at the parent's lower-left corner.
  engine::Object& element(const std::string& name, engine::Rect screen, engine::Object* parent = nullptr) {
    engine::Object& o = world.createObject(name, parent);
    auto& rect = o.addComponent<engine::UIRect>();
    glm::vec2 origin(0.0f);
    if (parent) origin = parent->getComponent<engine::UIRect>()->screenRect().min();
    rect.setAnchorMin(glm::vec2(0.0f));
    rect.setAnchorMax(glm::vec2(0.0f));
    rect.setPivot(glm::vec2(0.0f));
    rect.setSizeDelta(screen.size());
    rect.setAnchoredPosition(screen.min() - origin);
    return o;
  }

  // An element with an image and a control of type T.
  template <class T>
  T& control(const std::string& name, engine::Rect screen, engine::Object* parent = nullptr) {
    engine::Object& o = element(name, screen, parent);
    o.addComponent<engine::Image>();
    return o.addComponent<T>();
  }

  void step() { world.step(1.0f / 60.0f); }
  // A press and a release at the same point, one frame each.
  void click(glm::vec2 at) {
    input.press(at);
    step();
    input.release();
    step();
  }
  void press(glm::vec2 at) {
    input.press(at);
    step();
  }
  void moveTo(glm::vec2 at) {
    input.moveTo(at);
    step();
  }
  void release() {
    input.release();
    step();
  }

  engine::World world;
  engine::ScriptedInput input;
};

inline void expectRect(engine::Rect actual, engine::Rect expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace ui_test
