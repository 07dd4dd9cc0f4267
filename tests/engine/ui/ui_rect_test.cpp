// UI rectangles from anchors, parents, canvases and screen sizes; moves by code; row and column layout.
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::UIRect;
using ui_test::expectRect;

// Checks the pixel rectangles that UIRect works out from anchors, pivots, parent rects, canvas
// scale and layout groups. The tests build a small tree, change one input and read screenRect
// straight away, mostly without stepping a frame, so a read has to reflect the latest change.
// Expected values are x, y, width and height with y pointing up. The first fixture makes root
// rects laid out against the screen, and a second one further down fills a list with rows.
struct UIRectTest : ui_test::UiFixture {
  UIRect& rootRect(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta, glm::vec2 position) {
    auto& r = world.createObject("Element").addComponent<UIRect>();
    r.setAnchorMin(anchorMin);
    r.setAnchorMax(anchorMax);
    r.setPivot(pivot);
    r.setSizeDelta(sizeDelta);
    r.setAnchoredPosition(position);
    return r;
  }
};

TEST_F(UIRectTest, RootRectsFollowTheScreenSize) {
  struct Case {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect portrait, landscape;  // on 1000 x 2000 and on 2000 x 1000
  };
  // Size is the anchor span times the screen plus sizeDelta, and the pivot point sits at the
  // anchors plus the position. The last case in portrait: width 0.5 * 1000 + 0 = 500 and x 250 + 5
  // = 255; its pivot is the top edge, at y 1000, so the bottom is 1000 - 40 = 960.
  const Case cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {450, 950, 100, 100}, {950, 450, 100, 100}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 980, 1980}, {10, 10, 1980, 980}},
      {{1, 1}, {1, 1}, {1, 1}, {50, 30}, {-10, -10}, {940, 1960, 50, 30}, {1940, 960, 50, 30}},
      {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 20}, {0, 20, 1000, 100}, {0, 20, 2000, 100}},
      {{0.25f, 0.5f}, {0.75f, 0.5f}, {0, 1}, {0, 40}, {5, 0}, {255, 960, 500, 40}, {505, 460, 1000, 40}},
  };
  for (const Case& c : cases) {
    UIRect& r = rootRect(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position);
    // Set again for each case because the one before left the screen in landscape. The same rect
    // is then read at both sizes without being touched.
    world.screen() = {1000, 2000};
    expectRect(r.screenRect(), c.portrait);
    world.screen() = {2000, 1000};
    expectRect(r.screenRect(), c.landscape);
  }
}

TEST_F(UIRectTest, ChildrenAnchorInTheirParentAndScaleWithIt) {
  engine::Object& panel = element("Panel", {100, 200, 400, 400});
  auto& child = world.createObject("Child", &panel).addComponent<UIRect>();
  // The anchors span the right half and lower half of the 400 x 400 panel: x 100 + 200 = 300, y
  // 200, size 200 x 200.
  child.setAnchorMin({0.5f, 0.0f});
  child.setAnchorMax({1.0f, 0.5f});
  child.setSizeDelta({0, 0});
  expectRect(child.screenRect(), {300, 200, 200, 200});

  UIRect& panelRect = *panel.getComponent<UIRect>();
  panelRect.setAnchoredPosition(panelRect.anchoredPosition() + glm::vec2(50, 0));
  expectRect(child.screenRect(), {350, 200, 200, 200});  // follows its parent at once

  panel.transform().setLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot, its lower-left corner
  // The panel's corner stays at (150, 200) while everything in it halves, so the child's offset of
  // 200 becomes 100 and x is 150 + 100 = 250.
  expectRect(child.screenRect(), {250, 200, 100, 100});
  panel.transform().setLocalScale({0, 0, 1});
  EXPECT_EQ(child.screenRect().width, 0.0f) << "a shrunk element takes no room";
}

TEST_F(UIRectTest, CanvasCoversTheScreenAndScalesToTheReferenceResolution) {
  auto& canvasObject = world.createObject("Canvas");
  canvasObject.addComponent<UIRect>();
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.setUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.setReferenceResolution({500, 1000});
  auto& icon = world.createObject("Icon", &canvasObject).addComponent<UIRect>();
  icon.setSizeDelta({200, 100});
  icon.setAnchoredPosition({100, 0});

  expectRect(canvasObject.getComponent<UIRect>()->screenRect(), {0, 0, 1000, 2000});
  // Position and size both double: the centre (500, 1000) moves right by 100 * 2, and half of the
  // 400 x 200 size is taken off to reach the corner.
  expectRect(icon.screenRect(), {500 - 200 + 200, 1000 - 100, 400, 200});  // scale 2

  world.screen() = {1000, 1000};
  canvas.setMatchWidthOrHeight(1.0f);  // follows the height: scale 1
  expectRect(icon.screenRect(), {500, 450, 200, 100});
  // The width ratio is 1000 / 500 = 2 and the height ratio 1. Halfway between their logarithms is
  // the square root of 2, about 1.414, where a plain average would give 1.5.
  canvas.setMatchWidthOrHeight(0.5f);  // halfway in log terms between 2 and 1
  EXPECT_NEAR(icon.screenRect().width, 200.0f * std::sqrt(2.0f), 1e-3f);
}

TEST_F(UIRectTest, MovingTheTransformByCodeBecomesTheAnchoredPosition) {
  auto& canvasObject = world.createObject("Canvas");
  canvasObject.addComponent<UIRect>();
  canvasObject.addComponent<engine::Canvas>();
  auto& hand = world.createObject("Hand", &canvasObject).addComponent<UIRect>();
  hand.setSizeDelta({80, 80});
  // Lets the canvas and hand go through one frame first, so the move below is made to an element
  // already in use.
  step();

  // What the game does to put an image under the finger: world units of UI are pixels.
  hand.transform().setPosition({300, 400, 5});
  expectRect(hand.screenRect(), {260, 360, 80, 80});
  EXPECT_EQ(hand.anchoredPosition(), glm::vec2(300 - 500, 400 - 1000));
  EXPECT_EQ(hand.transform().position().z, 5.0f);

  world.screen() = {2000, 1000};  // the anchored position stays, relative to the centre
  // The kept position (-200, -600) from the new centre (1000, 500) gives (800, -100), less half of
  // 80 each way. The result hangs below the screen and is not clamped.
  expectRect(hand.screenRect(), {760, -140, 80, 80});
}

// The list spans x 100..400 and y 100..500, so columns start from y 500. Rows are laid out in the
// order row() is called.
struct LayoutGroupTest : ui_test::UiFixture {
  engine::Object& list = element("List", {100, 100, 300, 400});
  engine::LayoutGroup& group = list.addComponent<engine::LayoutGroup>();
  UIRect& row(const std::string& name, glm::vec2 size) {
    auto& r = world.createObject(name, &list).addComponent<UIRect>();
    r.setSizeDelta(size);
    return r;
  }
};

TEST_F(LayoutGroupTest, ColumnStacksFromTheTopAndClosesUpOverIgnoredRows) {
  group.setPadding({5, 0, 20, 0});
  group.setSpacing(10);
  UIRect& a = row("A", {100, 50});
  UIRect& b = row("B", {120, 60});
  UIRect& c = row("C", {80, 50});
  // Left padding gives x 105 and top padding starts the column at 500 - 20 = 480. A's bottom is
  // 480 - 50 = 430, B's is 430 - 10 - 60 = 360 and C's is 360 - 10 - 50 = 300.
  expectRect(a.screenRect(), {105, 430, 100, 50});
  expectRect(b.screenRect(), {105, 360, 120, 60});
  expectRect(c.screenRect(), {105, 300, 80, 50});

  b.object().addComponent<engine::LayoutElement>().setIgnoreLayout(true);
  // B's spacing goes along with its height, so C follows A directly: 430 - 10 - 50 = 370.
  expectRect(c.screenRect(), {105, 370, 80, 50});
  b.getComponent<engine::LayoutElement>()->setIgnoreLayout(false);
  b.object().setActive(false);
  expectRect(c.screenRect(), {105, 370, 80, 50});  // inactive rows take no room either
}

TEST_F(LayoutGroupTest, RowCentresAndHonoursPreferredSizes) {
  group.setAxis(engine::LayoutAxis::Horizontal);
  group.setChildAlignment(engine::TextAnchor::MiddleCenter);
  group.setSpacing(20);
  UIRect& a = row("A", {50, 50});
  UIRect& b = row("B", {10, 10});
  auto& preferred = b.object().addComponent<engine::LayoutElement>();
  preferred.setPreferredWidth(70);
  preferred.setMinHeight(30);
  // 50 + 20 + 70 = 140 wide, centred in 300: starts 80 in.
  expectRect(a.screenRect(), {180, 275, 50, 50});
  // B follows at 180 + 50 + 20 = 250. Its preferred width 70 replaces 10, and the minimum lifts
  // its height from 10 to 30. Each row is centred on y 300 by itself, so B starts at 285 and A at
  // 275.
  expectRect(b.screenRect(), {250, 285, 70, 30});
}

}  // namespace
