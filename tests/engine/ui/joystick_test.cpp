// The on-screen joystick: direction while held, clamped to length 1, dead zone, release.
#include "engine/ui/joystick.h"
#include "ui_fixture.h"

#include <glm/geometric.hpp>

namespace {

using engine::Joystick;

struct JoystickTest : ui_test::UiFixture {
  // Background 200 x 100 centred on (300, 250), a knob anchored at its centre.
  Joystick& stick = control<Joystick>("Stick", {200, 200, 200, 100});
  engine::UIRect& knob = world.createObject("Knob", &stick.object()).addComponent<engine::UIRect>();

  JoystickTest() { stick.handle = knob.ref<engine::UIRect>(); }
  void expectDirection(glm::vec2 expected) {
    EXPECT_NEAR(stick.Direction().x, expected.x, 1e-4f);
    EXPECT_NEAR(stick.Direction().y, expected.y, 1e-4f);
  }
};

TEST_F(JoystickTest, DirectionFollowsTheHeldPointerAndStopsOnRelease) {
  press({350, 250});
  expectDirection({0.5f, 0.0f});  // half of the 100 pixel half width
  EXPECT_EQ(knob.anchoredPosition(), glm::vec2(50, 0));
  moveTo({300, 225});
  expectDirection({0.0f, -0.5f});  // half of the 50 pixel half height
  moveTo({900, 250});
  expectDirection({1.0f, 0.0f});
  moveTo({700, 650});
  EXPECT_NEAR(glm::length(stick.Direction()), 1.0f, 1e-5f);
  EXPECT_GT(stick.horizontal(), 0.0f);
  EXPECT_GT(stick.vertical(), 0.0f);
  release();
  expectDirection({0.0f, 0.0f});
  EXPECT_EQ(knob.anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, APressThatStartsElsewhereDoesNotMoveIt) {
  press({800, 800});
  moveTo({350, 250});
  expectDirection({0.0f, 0.0f});
  release();
}

TEST_F(JoystickTest, DeadZoneAndRangeAndDisabling) {
  stick.deadZone = 0.2f;
  stick.handleRange = 0.5f;
  press({310, 250});
  expectDirection({0.0f, 0.0f});
  moveTo({400, 250});
  expectDirection({1.0f, 0.0f});
  EXPECT_EQ(knob.anchoredPosition(), glm::vec2(50, 0));
  stick.setEnabled(false);
  expectDirection({0.0f, 0.0f});
  moveTo({380, 250});
  expectDirection({0.0f, 0.0f});  // a disabled stick hears no more of the drag
  release();
}

}  // namespace
