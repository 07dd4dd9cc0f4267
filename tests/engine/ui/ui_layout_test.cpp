// The layout kept between frames against a full layout of the same UI, change after change.
#include "engine/ui/ui_layout.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::UIRect;

// A canvas with a panel (and a hand in it), a column of rows, and a badge on a moving object.
struct Ui {
  // The objects already exist when this body runs, made by the member initialisers below. It gives
  // them components, chosen so that sizes depend on the screen, on a parent, on a layout group and
  // on an object outside the canvas.
  explicit Ui(engine::World& w) : world(w) {
    world.screen() = {1000, 2000};
    canvas.addComponent<UIRect>();
    auto& scaler = canvas.addComponent<engine::Canvas>();
    // A 1000 x 2000 screen over a 500 x 1000 reference gives scale 2, so canvas units and pixels
    // differ throughout the test.
    scaler.setUiScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler.setReferenceResolution({500, 1000});
    // Stretched over the full width and lower half of the canvas, so it resizes with it: 500 - 20
    // by 500 - 20 is 480 x 480 units. The hand has a fixed size at the panel's centre and only
    // follows.
    rect(panel, {0, 0}, {1, 0.5f}, {-20, -20});
    rect(hand, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40});
    rect(list, {1, 1}, {1, 1}, {200, 300}).setPivot({1, 1});
    list.addComponent<engine::LayoutGroup>().setSpacing(5);
    for (int i = 0; i < 3; ++i) addRow();
    // Needs the rows from the loop above. The later changes fetch this LayoutElement from rows[1]
    // without a null check, so that row must keep one.
    rows[1]->addComponent<engine::LayoutElement>().setPreferredHeight(70);
    enemy.transform().setLocalPosition({300, 400, 0});
    // Passing false keeps the local position instead of the world one. The badge then sits 50
    // above the enemy, which has no UIRect, so its rect has no parent rect to anchor to.
    badge.transform().setParent(&enemy.transform(), false);
    badge.transform().setLocalPosition({0, 50, 0});
    rect(badge, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 64});
  }

  // Adds a new UIRect on each call, so use it once per object. The reference returned lets the
  // caller set what is not a parameter, as the list does with its pivot.
  UIRect& rect(Object& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
    auto& r = o.addComponent<UIRect>();
    r.setAnchorMin(anchorMin);
    r.setAnchorMax(anchorMax);
    r.setSizeDelta(sizeDelta);
    return r;
  }
  void addRow() {
    // The name uses the count before the push, so rows are Row0, Row1, Row2 and then Row3. Both
    // worlds add rows in the same order, which lets expectSame match them by name.
    Object& row = world.createObject("Row" + std::to_string(rows.size()), &list);
    row.addComponent<UIRect>().setSizeDelta({150, 40});
    rows.push_back(&row);
  }
  // Hidden ones too: a layout must leave what it does not reach as it was.
  std::vector<UIRect*> rects() const {
    // The order is fixed, canvas objects first and rows after, so that index i means the same
    // element in both worlds.
    std::vector<UIRect*> out;
    for (Object* o : {&canvas, &panel, &hand, &list, &badge}) out.push_back(o->getComponent<UIRect>());
    for (Object* row : rows) out.push_back(row->getComponent<UIRect>());
    std::erase(out, nullptr);
    return out;
  }

  // Declaration order matters here: world is set first because the objects below are created from
  // it, and each parent comes before its children.
  engine::World& world;
  Object& canvas = world.createObject("Canvas");
  Object& panel = world.createObject("Panel", &canvas);
  Object& hand = world.createObject("Hand", &panel);
  Object& list = world.createObject("List", &canvas);
  std::vector<Object*> rows;
  Object& enemy = world.createObject("Enemy");
  Object& badge = world.createObject("Badge");
};

// Compares exactly, with no tolerance: a kept layout has to give the very same floats as a full
// one, including the transform values that layout writes back.
void expectSame(const UIRect& cached, const UIRect& full, const std::string& step) {
  const std::string where = step + ": " + cached.object().name;
  EXPECT_EQ(cached.object().name, full.object().name) << where;
  EXPECT_EQ(cached.transform().localPosition(), full.transform().localPosition()) << where;
  EXPECT_EQ(cached.transform().localScale(), full.transform().localScale()) << where;
  EXPECT_EQ(cached.anchoredPosition(), full.anchoredPosition()) << where;
  EXPECT_EQ(cached.anchorMin(), full.anchorMin()) << where;
  EXPECT_EQ(cached.sizeDelta(), full.sizeDelta()) << where;
  const engine::Rect a = cached.laidOutScreenRect(), b = full.laidOutScreenRect();
  EXPECT_EQ(glm::vec4(a.x, a.y, a.width, a.height), glm::vec4(b.x, b.y, b.width, b.height)) << where;
}

// Two worlds get the same UI and the same changes. One keeps its layout between frames, the other
// is invalidated before every layout and so supplies the expected values.
TEST(UILayoutTest, KeptLayoutMatchesAFullLayoutAfterEachChange) {
  engine::World cachedWorld, fullWorld;
  Ui cached(cachedWorld), full(fullWorld);
  // The changes pile up on one UI, so their order is part of the test: the panel is hidden, its
  // hand moved, then the panel shown again, and a row is left out before it is taken back. A new
  // entry affects those after it.
  const std::vector<std::pair<std::string, std::function<void(Ui&)>>> changes = {
      {"no change", [](Ui&) {}},
      {"panel resized",
       [](Ui& ui) {
         ui.panel.getComponent<UIRect>()->setSizeDelta({-40, 10});
       }},
      {"hand moved by code",
       [](Ui& ui) {
         ui.hand.transform().setPosition({123, 456, 2});
       }},
      {"hand nudged below the move tolerance",
       [](Ui& ui) { ui.hand.transform().setLocalPosition(ui.hand.transform().localPosition() + glm::vec3(1e-5f, 0, 0)); }},
      {"the badge's object moves", [](Ui& ui) { ui.enemy.transform().setLocalPosition(ui.enemy.transform().localPosition() + glm::vec3(7, -3, 1)); }},
      {"screen resized",
       [](Ui& ui) {
         // The ratios to the reference now differ, 1200 / 500 = 2.4 and 1800 / 1000 = 1.8. The
         // next change, matching the height, depends on this; at the old size both were 2 and it
         // would alter nothing.
         ui.world.screen() = {1200, 1800};
       }},
      {"canvas scaler", [](Ui& ui) { ui.canvas.getComponent<engine::Canvas>()->setMatchWidthOrHeight(1.0f); }},
      {"list pivot",
       [](Ui& ui) {
         ui.list.getComponent<UIRect>()->setPivot({0.5f, 1});
       }},
      {"group spacing", [](Ui& ui) { ui.list.getComponent<engine::LayoutGroup>()->setSpacing(12); }},
      {"row added", [](Ui& ui) { ui.addRow(); }},
      {"row destroyed", [](Ui& ui) { ui.world.destroy(*ui.rows[0]); }},
      {"row left out", [](Ui& ui) { ui.rows[1]->getComponent<engine::LayoutElement>()->setIgnoreLayout(true); }},
      {"row element disabled", [](Ui& ui) { ui.rows[1]->getComponent<engine::LayoutElement>()->setEnabled(false); }},
      {"row element enabled", [](Ui& ui) { ui.rows[1]->getComponent<engine::LayoutElement>()->setEnabled(true); }},
      {"row taken back", [](Ui& ui) { ui.rows[1]->getComponent<engine::LayoutElement>()->setIgnoreLayout(false); }},
      {"row in the group moved by code", [](Ui& ui) { ui.rows[2]->transform().setLocalPosition(ui.rows[2]->transform().localPosition() + glm::vec3(30, 0, 0)); }},
      {"panel deactivated", [](Ui& ui) { ui.panel.setActive(false); }},
      {"hand moved while hidden",
       [](Ui& ui) {
         // Written while the panel is inactive, so the move must still be picked up when the panel
         // is activated two entries later.
         ui.hand.transform().setLocalPosition({5, 5, 0});
       }},
      {"panel activated", [](Ui& ui) { ui.panel.setActive(true); }},
      {"hand reparented into the list", [](Ui& ui) { ui.hand.transform().setParent(&ui.list.transform()); }},
      {"badge reparented to the canvas", [](Ui& ui) { ui.badge.transform().setParent(&ui.canvas.transform(), false); }},
      {"same anchored position again",
       [](Ui& ui) {
         UIRect& r = *ui.hand.getComponent<UIRect>();
         // Writes back the value just read, to check that a setter call without a real change
         // leaves both worlds alike.
         r.setAnchoredPosition(r.anchoredPosition());
       }},
  };
  for (const auto& [name, change] : changes) {
    change(cached);
    change(full);
    // Two layouts a frame, as the event system and the renderer each ask, then a frame with no change.
    for (int frame = 0; frame < 3; ++frame) {
      UIRect::layoutAll(cachedWorld);
      // Only the full world is invalidated. The cached one is told nothing, so it has to notice
      // each change by itself.
      engine::UILayout::invalidate(fullWorld);
      UIRect::layoutAll(fullWorld);
      const std::vector<UIRect*> a = cached.rects(), b = full.rects();
      // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
      ASSERT_EQ(a.size(), b.size()) << name;
      for (std::size_t i = 0; i < a.size(); ++i)
        expectSame(*a[i], *b[i], name + " (frame " + std::to_string(frame) + ")");
    }
  }
}

}  // namespace
