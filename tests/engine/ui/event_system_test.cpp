// Pointer routing: the topmost control gets the click, hidden, see-through and disabled
// ones do not, and the game can ask whether the pointer is on UI.
#include "engine/ui/event_system.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <stdexcept>

namespace {

using engine::Button;
using engine::EventSystem;

// Drives a scripted pointer through whole world frames and checks which button hears it, what
// state and tint it takes, and whether the pointer counts as being on UI. The fixture builds two
// overlapping buttons on a panel with an image, and its listeners add to two counters. A test
// moves or presses the input, steps the world, then compares the counters, which run on for the
// whole test. The panel is declared before the buttons because their initialisers parent to it.
struct EventSystemTest : ui_test::UiFixture {
  // Back overlaps front on x 200..300; front is the later sibling, so it is drawn on top.
  engine::Object& panel = element("Panel", {0, 0, 1000, 2000});
  Button& back = control<Button>("Back", {0, 0, 300, 100}, &panel);
  Button& front = control<Button>("Front", {200, 0, 300, 100}, &panel);
  int backClicks = 0;
  int frontClicks = 0;

  EventSystemTest() {
    panel.addComponent<engine::Image>();
    back.onClick.addListener([this] { ++backClicks; });
    front.onClick.addListener([this] { ++frontClicks; });
  }
  // Both numbers are totals since the test began, not since the last call: a click on front and
  // then one on back read (0, 1) and (1, 1).
  void expectClicks(int expectedBack, int expectedFront) {
    EXPECT_EQ(backClicks, expectedBack);
    EXPECT_EQ(frontClicks, expectedFront);
  }
};

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostButton) {
  // x 250 lies in both buttons, back spanning 0..300 and front 200..500, so only draw order
  // decides. x 100 lies in back alone.
  click({250, 50});
  expectClicks(0, 1);
  click({100, 50});
  expectClicks(1, 1);
  click({700, 50});  // on the panel's image, which has no control
  expectClicks(1, 1);
}

TEST_F(EventSystemTest, HiddenAndSeeThroughButtonsLetTheClickThrough) {
  struct Case {
    const char* what;
    std::function<void(Button&)> hide, restore;
  };
  // The cases share one front button, so each restore must undo its hide completely. Otherwise a
  // later case would pass only because front was still hidden by an earlier one.
  const Case cases[] = {
      {"inactive object", [](Button& b) { b.object().setActive(false); },
       [](Button& b) { b.object().setActive(true); }},
      {"disabled image", [](Button& b) { b.getComponent<engine::Image>()->setEnabled(false); },
       [](Button& b) { b.getComponent<engine::Image>()->setEnabled(true); }},
      {"image not a raycast target", [](Button& b) { b.getComponent<engine::Image>()->raycastTarget = false; },
       [](Button& b) { b.getComponent<engine::Image>()->raycastTarget = true; }},
      {"group not blocking", [](Button& b) { b.object().addComponent<engine::CanvasGroup>().blocksRaycasts = false; },
       [](Button& b) { b.world().destroy(*b.getComponent<engine::CanvasGroup>()); }},
  };
  int expectedBack = 0;
  for (const Case& c : cases) {
    c.hide(front);
    click({250, 50});
    EXPECT_EQ(backClicks, ++expectedBack) << c.what;
    EXPECT_EQ(frontClicks, 0) << c.what;
    c.restore(front);
    step();
  }
}

// Unlike a hidden button, a disabled one still takes the pointer: the click at x 250 must not fall
// through to back.
TEST_F(EventSystemTest, ADisabledButtonOnTopSwallowsTheClick) {
  front.interactable = false;
  click({250, 50});
  expectClicks(0, 0);
  EXPECT_EQ(front.currentState(), engine::SelectionState::Disabled);

  front.interactable = true;
  auto& group = panel.addComponent<engine::CanvasGroup>();
  group.interactable = false;  // locks everything below the panel
  click({250, 50});
  // Both buttons have their own interactable flag on here, so the panel's group alone must stop
  // these two clicks. Turning the group back on is then enough for back to react.
  click({100, 50});
  expectClicks(0, 0);
  group.interactable = true;
  click({100, 50});
  expectClicks(1, 0);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  press({100, 50});
  // x 400 is on front only. The press began on back and the release comes on front, so neither may
  // count a click.
  moveTo({400, 50});
  release();
  expectClicks(0, 0);

  press({100, 50});
  moveTo({900, 900});
  moveTo({120, 60});  // back on it before letting go
  release();
  expectClicks(1, 0);
}

TEST_F(EventSystemTest, AGraphicInsideAButtonClicksTheButton) {
  // The label covers x 400..450, inside front's 200..500, so the click at (420, 40) lands on the
  // child text and must count once for front.
  engine::Object& label = element("Label", {400, 20, 50, 50}, &front.object());
  label.addComponent<engine::Text>().text = "Go";
  click({420, 40});
  expectClicks(0, 1);
}

TEST_F(EventSystemTest, ACanvasWithAHigherSortingOrderIsOnTopWhateverItsAge) {
  engine::Object& overlay = element("Overlay", {0, 0, 1000, 2000});
  overlay.addComponent<engine::Canvas>().sortingOrder = 5;
  Button& modal = control<Button>("Modal", {0, 0, 1000, 500}, &overlay);
  int modalClicks = 0;
  modal.onClick.addListener([&] { ++modalClicks; });
  // Both trees cover (100, 50). With orders 10 against 5 the panel wins and back is clicked; with
  // 0 against 5 the modal wins, and nothing but sortingOrder has changed in between.
  panel.addComponent<engine::Canvas>().sortingOrder = 10;  // the older tree now sorts above
  click({100, 50});
  EXPECT_EQ(modalClicks, 0);
  expectClicks(1, 0);
  panel.getComponent<engine::Canvas>()->sortingOrder = 0;
  click({100, 50});
  EXPECT_EQ(modalClicks, 1);
}

TEST_F(EventSystemTest, TheDrawOrderFollowsGraphicsAddedAndMovedAfterAClick) {
  click({250, 50});  // the order the pointer test builds is kept from here on
  expectClicks(0, 1);
  // The cover takes front's exact rectangle as a later sibling. Front's total therefore stays at
  // 1, which would become 2 if the order kept from the first click were used again.
  engine::Object& cover = element("Cover", {200, 0, 300, 100}, &panel);
  cover.addComponent<engine::Image>();
  click({250, 50});  // drawn over the front button, with no handler of its own or above it
  expectClicks(0, 1);
  back.transform().setParent(&cover.transform());  // now laid out over the cover, drawn after it
  click({250, 50});
  expectClicks(1, 1);
}

TEST_F(EventSystemTest, PointerOverUITellsTheGameWhereItMayDraw) {
  // The size is now 1000 x 1000 from the lower-left corner, so (500, 500) is on the panel and
  // (500, 1500) is off it. The buttons end at y 100, which leaves the panel's image as the only
  // thing under the pointer.
  panel.getComponent<engine::UIRect>()->setSizeDelta({1000, 1000});  // the lower half only
  input.moveTo({500, 500});
  step();
  EXPECT_TRUE(EventSystem::isPointerOverUi());
  EXPECT_TRUE(EventSystem::isPointerOverUi(world));
  input.moveTo({500, 1500});
  step();
  EXPECT_FALSE(EventSystem::isPointerOverUi());
  panel.getComponent<engine::Image>()->raycastTarget = false;
  input.moveTo({500, 500});
  step();
  EXPECT_FALSE(EventSystem::isPointerOverUi()) << "only raycast targets count";
}

TEST_F(EventSystemTest, TintFollowsTheStateWithoutTouchingTheImageColour) {
  auto* image = front.getComponent<engine::Image>();
  // The state writes tint while the game writes color, and drawColor multiplies the two. The
  // colour set here must therefore survive each state change below unaltered.
  image->color = {0, 1, 0, 1};  // the game's own colour, e.g. a chosen mode
  moveTo({250, 50});
  EXPECT_EQ(front.currentState(), engine::SelectionState::Highlighted);
  EXPECT_EQ(image->tint, front.colors.highlightedColor);
  press({250, 50});
  EXPECT_EQ(front.currentState(), engine::SelectionState::Pressed);
  EXPECT_EQ(image->tint, front.colors.pressedColor);
  release();
  moveTo({900, 900});
  EXPECT_EQ(image->tint, front.colors.normalColor);
  front.interactable = false;
  step();
  EXPECT_EQ(image->tint, front.colors.disabledColor);
  EXPECT_EQ(image->color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(image->drawColor(), glm::vec4(0, 1, 0, 1) * front.colors.disabledColor);

  // The check uses back because front is still disabled and could not report Normal.
  input.moveTo({100, 50});
  world.input().platform = engine::InputPlatform::Touch;  // a finger that is up hovers nothing
  step();
  EXPECT_EQ(back.currentState(), engine::SelectionState::Normal);
}

TEST_F(EventSystemTest, AFailingClickHandlerIsLoggedAndTheFrameGoesOn) {
  engine::LogCapture log;
  // This listener joins the counting one from the fixture. The final (1, 1) shows that front's
  // click was counted despite the exception and that back still hears a click afterwards.
  front.onClick.addListener([] { throw std::runtime_error("handler broke"); });
  click({250, 50});
  EXPECT_TRUE(log.contains("handler broke"));
  click({100, 50});
  expectClicks(1, 1);
}

TEST_F(EventSystemTest, CanvasGroupAlphaMultipliesDownAndFadesLikeAnyAlphaTarget) {
  auto& outer = panel.addComponent<engine::CanvasGroup>();
  auto& inner = front.object().addComponent<engine::CanvasGroup>();
  engine::AlphaTarget& fade = outer;
  fade.setAlpha(0.5f);
  inner.setAlpha(0.5f);
  auto* image = front.getComponent<engine::Image>();
  static_cast<engine::AlphaTarget&>(*image).setAlpha(0.8f);
  // The image's own alpha is multiplied by each group above it: 0.8 * 0.5 * 0.5 = 0.2. Back has
  // only the outer group over it, so it reads 0.5.
  EXPECT_FLOAT_EQ(image->drawColor().a, 0.2f);
  EXPECT_FLOAT_EQ(back.getComponent<engine::Image>()->drawColor().a, 0.5f);
  // The inner group now cuts off the outer one, leaving 0.8 * 0.5 = 0.4.
  inner.ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
  // The same 0.4 now comes from the outer group. A disabled group adds no alpha and its
  // ignoreParentGroups no longer counts; if that flag still cut off the outer group without the
  // inner alpha, this would read 0.8.
  inner.setEnabled(false);
  EXPECT_FLOAT_EQ(image->drawColor().a, 0.4f);
}

}  // namespace
