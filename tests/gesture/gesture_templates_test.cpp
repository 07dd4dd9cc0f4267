// The template store: one instance, loading from and saving into the asset, removal and search.
#include "spellstride/gesture/GestureTemplates.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Keeps list order and repeats but ignores the points, so two equal results show the same names in
// the same places, not the same drawings.
std::vector<std::string> Names(const std::vector<GestureTemplate>& templates) {
  std::vector<std::string> names;
  for (const auto& t : templates) names.push_back(t.Name);
  return names;
}

// "fire" stands at 0 and 3 with "Fire" between them at 2, which lets a search show both its order
// and its case rule. Raw and processed points differ, (1,2) against (0,0).
GestureTemplates Filled() {
  GestureTemplates store;
  for (const char* name : {"fire", "ice", "Fire", "fire"}) {
    store.RawTemplates.emplace_back(name, PointList{{1, 2, 0}});
    store.ProceedTemplates.emplace_back(name, PointList{{0, 0, 0}});
  }
  return store;
}

TEST(GestureTemplates, RawTemplatesByNameAreCaseSensitiveAndInOrder) {
  const GestureTemplates store = Filled();
  const auto fire = store.GetRawTemplatesByName("fire");
  ASSERT_EQ(fire.size(), 2u);
  EXPECT_EQ(fire[0].Points, store.RawTemplates[0].Points);  // the same arrays, not copies
  EXPECT_EQ(fire[1].Points, store.RawTemplates[3].Points);
  EXPECT_TRUE(store.GetRawTemplatesByName("thunder").empty());
  EXPECT_TRUE(store.GetRawTemplatesByName("FIRE").empty());
}

TEST(GestureTemplates, RemoveAtIndexKeepsTheListsAligned) {
  GestureTemplates store = Filled();
  store.RemoveAtIndex(1);
  EXPECT_EQ(Names(store.RawTemplates), (std::vector<std::string>{"fire", "Fire", "fire"}));
  EXPECT_EQ(Names(store.ProceedTemplates), Names(store.RawTemplates));
  // Three entries are left, so 3 is the first index past the end. The sizes checked below show
  // that a call that throws shortens neither list.
  EXPECT_THROW(store.RemoveAtIndex(3), std::out_of_range);
  EXPECT_THROW(store.RemoveAtIndex(-1), std::out_of_range);
  EXPECT_EQ(store.RawTemplates.size(), 3u);
  EXPECT_EQ(store.ProceedTemplates.size(), 3u);
}

TEST(GestureTemplates, SaveWritesIntoTheAssetAndALaterStoreStartsFromIt) {
  auto asset = std::make_shared<GesturesDataFields>();
  int lookups = 0;
  // Holds the counter and the asset by reference, so it may only be called while this test's
  // locals live.
  const GestureTemplates::DataLookup lookup = [&](std::string_view path) {
    ++lookups;
    return path == "GesturesData" ? asset : nullptr;
  };
  GestureTemplates first(lookup);
  first.RawTemplates = Filled().RawTemplates;
  first.ProceedTemplates = Filled().ProceedTemplates;
  first.Save();
  first.Save();
  EXPECT_EQ(lookups, 1);  // found once, then kept
  EXPECT_EQ(Names(asset->RawTemplates), Names(first.RawTemplates));
  EXPECT_EQ(asset->ProceedTemplates[2].Points, first.ProceedTemplates[2].Points);

  GestureTemplates::SetDataLookup(lookup);
  {
    engine::World world;
    GestureTemplates& store = GestureTemplates::Get();
    EXPECT_EQ(&store, &GestureTemplates::Get());
    EXPECT_EQ(lookups, 2);
    EXPECT_EQ(Names(store.RawTemplates), Names(first.RawTemplates));
    EXPECT_EQ(Names(store.GetTemplates()), Names(first.ProceedTemplates));
    // Cleared without a Save, so the asset keeps its four templates and the next world's store has
    // to show them again.
    store.RawTemplates.clear();
  }
  {
    engine::World next;  // a store of its own, loaded afresh
    EXPECT_EQ(Names(GestureTemplates::Get().RawTemplates), Names(first.RawTemplates));
    EXPECT_EQ(lookups, 3);
  }
  // The lookup is static and outlives the test; left in place, it would refer to locals that are
  // gone.
  GestureTemplates::SetDataLookup({});
}

}  // namespace
