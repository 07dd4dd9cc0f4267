// Drop-down lists: opening, choosing an option once, closing on a press elsewhere, row placement.
#include "engine/ui/dropdown.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

#include <vector>

namespace {

using engine::Dropdown;
using ui_test::expectRect;

// Opens, chooses from and closes drop-down lists with scripted clicks at screen pixels. The
// constructor wires the caption, fills in three options, and only then adds two kinds of listener,
// one given the new value and one without arguments. The caption covers the whole control, so it
// is taken out of raycasting to leave clicks to the list. The list is declared before the caption,
// whose parent it is, and a test clicks a row by asking the list for its rectangle.
struct DropdownTest : ui_test::UiFixture {
  Dropdown& list = control<Dropdown>("Names", {100, 1000, 400, 50});
  engine::Text& caption = element("Caption", {100, 1000, 400, 50}, &list.object()).addComponent<engine::Text>();
  std::vector<int> chosen;
  int boundCalls = 0;

  DropdownTest() {
    caption.raycastTarget = false;
    list.captionText = caption.ref<engine::Text>();
    list.addOptions({"circle", "zigzag", "spiral"});
    list.addValueListener([this](int v) { chosen.push_back(v); });
    list.onValueChanged.addListener([this] { ++boundCalls; });
    step();
  }
  glm::vec2 rowCentre(int i) { return list.optionRect(i).center(); }
};

TEST_F(DropdownTest, ClickOpensAndChoosingAnOptionFiresOnce) {
  EXPECT_EQ(caption.text, "circle");
  click({300, 1025});
  ASSERT_TRUE(list.isExpanded());
  // Rows hang below the control, whose bottom edge is at y = 1000, and each is 50 high: row 0
  // starts at 950, row 2 at 1000 - 3 * 50 = 850.
  expectRect(list.optionRect(0), {100, 950, 400, 50});
  expectRect(list.optionRect(2), {100, 850, 400, 50});

  click(rowCentre(2));
  EXPECT_FALSE(list.isExpanded());
  EXPECT_EQ(list.value(), 2);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(boundCalls, 1);
  EXPECT_EQ(caption.text, "spiral");

  click({300, 1025});
  click(rowCentre(2));  // the option already chosen
  // Choosing the current option closes nothing new in the record: only a changed value notifies.
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(boundCalls, 1);
}

TEST_F(DropdownTest, APressOutsideTheRowsClosesTheListAndReachesNothingElse) {
  auto& below = control<engine::Button>("Below", {0, 0, 1000, 500});
  int belowClicks = 0;
  below.onClick.addListener([&] { ++belowClicks; });
  click({300, 1025});
  input.moveTo({500, 100});
  step();
  EXPECT_TRUE(engine::EventSystem::isPointerOverUi()) << "an open list covers the screen";
  click({500, 100});
  EXPECT_FALSE(list.isExpanded());
  EXPECT_EQ(belowClicks, 0);
  EXPECT_TRUE(chosen.empty());
  // The first press was spent on closing the list; the same point now reaches the button.
  click({500, 100});
  EXPECT_EQ(belowClicks, 1);

  click({300, 1025});
  press(rowCentre(1));
  moveTo(rowCentre(0));
  release();  // pressed on one row, let go on another: no choice, the list stays open
  EXPECT_TRUE(list.isExpanded());
  EXPECT_TRUE(chosen.empty());
}

TEST_F(DropdownTest, RowsGoAboveWhenTheyWouldLeaveTheScreen) {
  list.getComponent<engine::UIRect>()->setAnchoredPosition({100, 60});
  list.show();
  // Below the control, three rows would need 150 pixels with only 60 there. They stack on its top
  // edge at 110 instead, first option uppermost: 110 + 2 * 50 = 210.
  expectRect(list.optionRect(0), {100, 210, 400, 50});
  expectRect(list.optionRect(2), {100, 110, 400, 50});
  // Index 3 is one past the last option and yields an empty rectangle.
  EXPECT_EQ(list.optionRect(3).width, 0.0f);
}

TEST_F(DropdownTest, ValuesAreClampedAndOptionChangesDoNotNotify) {
  list.setValue(7);
  EXPECT_EQ(list.value(), 2);
  list.setValue(-3);
  EXPECT_EQ(list.value(), 0);
  // Both calls changed the value, 0 to 2 and 2 to 0, so each notified with the clamped number.
  EXPECT_EQ(chosen, (std::vector<int>{2, 0}));
  list.setValueWithoutNotify(1);
  list.clearOptions();
  EXPECT_EQ(list.value(), 0);
  EXPECT_EQ(caption.text, "");
  list.addOptions({"only"});
  EXPECT_EQ(caption.text, "only");
  // Still the two entries from setValue: the silent setter, clearing and adding options told the
  // listener nothing.
  EXPECT_EQ(chosen.size(), 2u);

  list.clearOptions();
  click({300, 1025});
  EXPECT_FALSE(list.isExpanded()) << "nothing to show";
  list.addOptions({"a", "b"});
  list.interactable = false;
  click({300, 1025});
  EXPECT_FALSE(list.isExpanded());
}

TEST_F(DropdownTest, OpeningOneListClosesAnother) {
  auto& other = control<Dropdown>("Steps", {600, 1000, 300, 50});
  other.addOptions({"RAW", "RESAMPLED"});
  click({300, 1025});
  list.object().setActive(false);
  EXPECT_FALSE(list.isExpanded()) << "a hidden list is closed";
  list.object().setActive(true);
  list.show();
  other.show();
  EXPECT_FALSE(list.isExpanded());
  EXPECT_TRUE(other.isExpanded());
}

}  // namespace
