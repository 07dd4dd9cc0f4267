// A UI scene written by hand: every UI type loads by name with its fields, and its
// editor-bound events run when the controls are used.
#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/render/register_render_types.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

// Loads a scene from test data with the UI types registered, then checks the loaded fields and
// drives the controls. The counter component is the probe: events bound in the scene call its Add
// by name, so its running total shows which of them ran. The checks depend on their order, since
// the dropdown's total builds on the button's.
class Counter : public engine::Component {
 public:
  int total = 0;
  void Add(int amount) { total += amount; }
  static void reflect(engine::Fields<Counter>& f) { f.op("Add", &Counter::Add); }
};

TEST(UISceneTest, LoadsEveryTypeAndRunsItsEvents) {
  engine::registerRenderTypes();
  engine::registerUITypes();
  // Registered before the scene loads, because the scene refers to component types by name.
  engine::types().component<Counter>("Counter");
  engine::World scene(UI_TEST_DATA);
  engine::ScriptedInput input;
  scene.screen() = {1000, 2000};
  scene.setInputSource(&input);
  // Starts before the load, so that messages from loading are caught too.
  engine::LogCapture log;
  ASSERT_TRUE(scene.loadScene("Scenes/Menu"));
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.texts(engine::LogLevel::Error).empty()) << log.texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.texts(engine::LogLevel::Warning).empty());

  auto* play = scene.findObject("Play")->getComponent<engine::Button>();
  ASSERT_TRUE(play);
  auto* image = play->getComponent<engine::Image>();
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->texture->width(), 16);
  EXPECT_EQ(play->colors.pressedColor, glm::vec4(1, 0, 0, 1));
  // Canvas scale 2: a 100-unit strip 50 units up is 200 pixels high, 100 pixels up.
  ui_test::expectRect(play->getComponent<engine::UIRect>()->screenRect(), {0, 100, 1000, 200});

  auto* hint = scene.findObject("Hint");
  EXPECT_EQ(hint->getComponent<engine::Text>()->alignment, engine::TextAnchor::MiddleCenter);
  auto* counter = scene.findObject("Score")->getComponent<Counter>();
  // The point lies inside the button's strip, which covers y 100 to 300. Press and release each
  // get a step of their own, so the scene sees both states.
  input.press({500, 150});
  scene.step(0.02f);
  input.release();
  scene.step(0.02f);
  EXPECT_EQ(counter->total, 5);
  EXPECT_FALSE(hint->activeSelf());

  auto* level = scene.findObject("Level")->getComponent<engine::Dropdown>();
  EXPECT_EQ(level->value(), 1);
  level->setValue(0);
  // Setting the value by code runs the bound event as well: 5 from the button plus 100 makes 105.
  EXPECT_EQ(counter->total, 105);

  auto* name = scene.findObject("Name")->getComponent<engine::InputField>();
  EXPECT_EQ(name->text(), "hello");
  EXPECT_EQ(name->characterLimit, 8);
  EXPECT_FALSE(name->isInteractable()) << "its canvas group locks it";
  // The two effects multiply: the factor 0.5 applies on top of the alpha of the disabled colour.
  EXPECT_FLOAT_EQ(name->getComponent<engine::Image>()->drawColor().a, 0.5f * name->colors.disabledColor.a);

  EXPECT_TRUE(scene.findObject("Slot")->getComponent<engine::LayoutElement>()->ignoreLayout());
  auto* stick = scene.findObject("Stick")->getComponent<engine::Joystick>();
  EXPECT_TRUE(stick->handle);
  EXPECT_FLOAT_EQ(stick->handleRange, 0.8f);
}

}  // namespace
