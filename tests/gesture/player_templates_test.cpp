// The player's template changes carried over to another build's shipped templates.
#include "spellstride/gesture/PlayerTemplates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A sample named `name` whose raw points start at `x`; its processed entry differs from the
// raw one, as a normalised drawing does.
struct Sample {
  std::string name;
  float x;
};

// Both lists are filled in one pass, so index i means the same sample in each. {"Fire", 11} gives
// raw points (11,0) and (11,10), and processed points (1.1,0) and (1.1,1).
GesturesDataFields Templates(const std::vector<Sample>& samples) {
  GesturesDataFields data;
  for (const Sample& s : samples) {
    data.RawTemplates.emplace_back(s.name, PointList{{s.x, 0.0f, 0}, {s.x, 10.0f, 0}});
    data.ProceedTemplates.emplace_back(s.name, PointList{{s.x / 10.0f, 0.0f, 0}, {s.x / 10.0f, 1.0f, 0}});
  }
  return data;
}

// Each sample as name@x, x telling drawings of one name apart.
std::vector<std::string> Describe(const GesturesDataFields& data) {
  // Only the raw list and its first point are read, so a change to a processed entry doesn't show
  // here; SameTemplates is used where that matters. Each template needs at least one point.
  std::vector<std::string> out;
  for (const GestureTemplate& t : data.RawTemplates)
    out.push_back(t.Name + "@" + std::to_string(static_cast<int>((*t.Points)[0].Point.x)));
  return out;
}

TEST(PlayerTemplates, ChangesMadeToOneBuildAreMadeToTheNext) {
  const auto oldShipped = Templates({{"Fire", 1}, {"Frost", 2}, {"Arcane", 3}});
  // Against the old build, Fire is redrawn from 1 to 11, Frost and Arcane stay the same, and
  // Shield is new.
  const auto newShipped = Templates({{"Fire", 11}, {"Frost", 2}, {"Arcane", 3}, {"Shield", 4}});
  struct Case {
    const char* what;
    GesturesDataFields player;
    std::vector<std::string> expected;
  };
  // In the last case the player lacks Fire@1 and Arcane@3 and has Fire@5 twice. Arcane@3 is
  // dropped, Fire@11 stays because it isn't the drawing that was removed, and both additions
  // follow Shield@4.
  const Case cases[] = {
      {"nothing changed: the new build's templates", oldShipped, {"Fire@11", "Frost@2", "Arcane@3", "Shield@4"}},
      {"one added: kept after the new build's",
       Templates({{"Fire", 1}, {"Frost", 2}, {"Arcane", 3}, {"Frost", 7}}),
       {"Fire@11", "Frost@2", "Arcane@3", "Shield@4", "Frost@7"}},
      {"one removed: removed from the new build too",
       Templates({{"Fire", 1}, {"Arcane", 3}}),
       {"Fire@11", "Arcane@3", "Shield@4"}},
      {"a removed template the new build changed: the new one stays",
       Templates({{"Frost", 2}, {"Arcane", 3}}),
       {"Fire@11", "Frost@2", "Arcane@3", "Shield@4"}},
      {"removed and added",
       Templates({{"Frost", 2}, {"Fire", 5}, {"Fire", 5}}),
       {"Fire@11", "Frost@2", "Shield@4", "Fire@5", "Fire@5"}},
  };
  // The second loop's equality includes order. It holds because each player list keeps the shipped
  // samples in their order with the additions behind them.
  for (const Case& c : cases)
    EXPECT_EQ(Describe(CarryOverTemplates(c.player, &oldShipped, newShipped)), c.expected) << c.what;
  // Against the build they were made on, the player's own templates come back as they are.
  for (const Case& c : cases)
    EXPECT_TRUE(SameTemplates(CarryOverTemplates(c.player, &oldShipped, oldShipped), c.player)) << c.what;
}

TEST(PlayerTemplates, SamplesOccurringTwiceAreCounted) {
  const auto shipped = Templates({{"Fire", 1}, {"Fire", 1}, {"Frost", 2}});
  // The base has Fire@1 twice and the player once, so one of the two is taken away, not both.
  EXPECT_EQ(Describe(CarryOverTemplates(Templates({{"Fire", 1}, {"Frost", 2}}), &shipped, shipped)),
            (std::vector<std::string>{"Fire@1", "Frost@2"}));
  // Three against two makes one addition, which goes to the end behind Frost@2 instead of beside
  // its equals.
  EXPECT_EQ(
      Describe(CarryOverTemplates(Templates({{"Fire", 1}, {"Fire", 1}, {"Fire", 1}, {"Frost", 2}}), &shipped, shipped)),
      (std::vector<std::string>{"Fire@1", "Fire@1", "Frost@2", "Fire@1"}));
}

TEST(PlayerTemplates, ACopyKeptWithoutItsBaseLosesNothingAuthoredAndTakesTheNewBuilds) {
  const auto newShipped = Templates({{"Fire", 11}, {"Frost", 2}});
  const auto kept = Templates({{"Fire", 1}, {"Frost", 2}, {"Arcane", 9}});
  // With no base, a removal can't be told from a template the build never had, so nothing is
  // removed. Frost@2 is in both lists and appears once; Fire@1 and Arcane@9 are not in the new
  // build and follow it.
  EXPECT_EQ(Describe(CarryOverTemplates(kept, nullptr, newShipped)),
            (std::vector<std::string>{"Fire@11", "Frost@2", "Fire@1", "Arcane@9"}));
}

TEST(PlayerTemplates, APointThatIsNoNumberIsTheSameAsItself) {
  auto shipped = Templates({{"Fire", 1}});
  // NaN is unequal to itself under ==, so a plain comparison of coordinates could take this
  // unchanged template for one removed and another added.
  shipped.RawTemplates[0] = GestureTemplate("Fire", PointList{{std::nanf(""), 0.0f, 0}});
  EXPECT_TRUE(SameTemplates(CarryOverTemplates(shipped, &shipped, shipped), shipped));
}

TEST(PlayerTemplates, ATemplateIsItsRawAndProcessedEntriesTogether) {
  const auto shipped = Templates({{"Fire", 1}, {"Frost", 2}});
  auto player = shipped;
  // The raw entry stays as shipped, so a comparison of raw points alone would find no change and
  // lose the new processed one.
  player.ProceedTemplates[1] = GestureTemplate("Frost", PointList{{9.0f, 9.0f, 0}});  // recorded again
  EXPECT_FALSE(SameTemplates(player, shipped));
  const auto carried = CarryOverTemplates(player, &shipped, shipped);
  // The changed Frost counts as one template removed and one added. It was last in the player's
  // list, so being appended puts it back in its place.
  EXPECT_TRUE(SameTemplates(carried, player));
  EXPECT_EQ(carried.RawTemplates.size(), carried.ProceedTemplates.size());
  EXPECT_TRUE(SameTemplates(shipped, Templates({{"Fire", 1}, {"Frost", 2}})));
  // The same samples in another order are not the same templates.
  EXPECT_FALSE(SameTemplates(shipped, Templates({{"Frost", 2}, {"Fire", 1}})));
}

}  // namespace
