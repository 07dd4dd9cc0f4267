// The joystick's direction reaches a listener on the forwarder's own object, each frame.
#include "player_fixture.h"

#include "engine/ui/joystick.h"
#include "engine/ui/ui_rect.h"
#include "spellstride/player/IInputListener.h"
#include "spellstride/player/JoystickInput.h"

namespace player_test {
namespace {

// Records every call, so a test can check how many times the direction arrived as well as its
// values. It is a component as well as a listener so that it can sit on the forwarder's object.
class Steerer : public engine::Component, public IInputListener {
 public:
  std::vector<glm::vec2> inputs;
  void SetInput(glm::vec2 input) override { inputs.push_back(input); }
};

class JoystickInputTest : public PlayFixture {
 protected:
  // The rect is 200 pixels wide, so the stick's edge lies 100 pixels from its centre.
  engine::Joystick& stick() {
    engine::Object& o = world.createObject("Joystick");
    auto& rect = o.addComponent<engine::UIRect>();
    rect.setSizeDelta({200.0f, 200.0f});
    return o.addComponent<engine::Joystick>();
  }
};

// The press is 100 pixels right of centre, and 100 / 100 gives an x of 1. Three frames must give
// exactly three inputs: resting frames send zero rather than nothing.
TEST_F(JoystickInputTest, ForwardsTheDirectionEveryFrame) {
  auto& joystick = stick();
  engine::Object& car = world.createObject("Car");
  auto& steerer = car.addComponent<Steerer>();
  car.addComponent<JoystickInput>();
  run(1);
  joystick.onPointerDown({512.0f + 100.0f, 512.0f});  // right edge of a 200-pixel stick at the centre
  run(1);
  joystick.onPointerUp({});
  run(1);
  ASSERT_EQ(steerer.inputs.size(), 3u);
  EXPECT_EQ(steerer.inputs[0], glm::vec2(0.0f));
  EXPECT_NEAR(steerer.inputs[1].x, 1.0f, 1e-5f);
  EXPECT_NEAR(steerer.inputs[1].y, 0.0f, 1e-5f);
  EXPECT_EQ(steerer.inputs[2], glm::vec2(0.0f));
}

// The joystick is added before the first frame, yet the listener hears nothing. The forwarder thus
// looks for it when it is added and does not look again.
TEST_F(JoystickInputTest, WithoutAListenerOrAJoystickItStaysSilent) {
  world.createObject("NoListener").addComponent<JoystickInput>();
  engine::Object& lonely = world.createObject("NoJoystick");
  auto& steerer = lonely.addComponent<Steerer>();
  lonely.addComponent<JoystickInput>();  // created before any joystick exists
  stick();
  run(2);
  EXPECT_TRUE(steerer.inputs.empty());
}

}  // namespace
}  // namespace player_test
