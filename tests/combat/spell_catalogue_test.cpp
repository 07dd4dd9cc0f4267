// The spell catalogue: spells as assets compared by identity, lookup by asset name, and the
// authoring reload of every loaded spell.
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads a spell catalogue from the test data through the world's asset store and checks its order,
// its lookup and its reload. A spell has two names, the asset name it is found by and the Name
// field that names() collects, and the tests keep them apart. The world is a fixture member, so
// each test starts with a new one and can alter its catalogue freely.
class SpellCatalogueTest : public ::testing::Test {
 protected:
  SpellCatalogueTest() {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
  }
  std::vector<std::string> names(const SpellContainer& c) const {
    std::vector<std::string> out;
    for (const auto& s : c.Spells) out.push_back(s ? s->Name : "(none)");
    return out;
  }
  engine::World world{std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/play"};
};

TEST_F(SpellCatalogueTest, LoadsSpellsInAuthoringOrderAsSharedAssets) {
  auto catalogue = world.assets().load<SpellContainer>("Spells/Catalogue");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(names(*catalogue), (std::vector<std::string>{"Fire", "Ice", "Shield"}));
  const auto& shield = *catalogue->Spells[2];
  EXPECT_EQ(shield.SpellType, SpellType::DEFFENCE);
  EXPECT_EQ(shield.SpellElement, SpellElement::MAGIC);
  // The comparison is between pointers, so a second copy with equal contents would fail.
  EXPECT_EQ(world.assets().load<Spell>("Spells/IceShard"), catalogue->Spells[1]) << "one asset, one spell";
  EXPECT_TRUE(SpellContainer().Spells.empty());
}

TEST_F(SpellCatalogueTest, FindsBySpellAssetNameNotByTheSpellsName) {
  auto catalogue = world.assets().load<SpellContainer>("Spells/Catalogue");
  ASSERT_NE(catalogue, nullptr);
  // Placed at the front so that each lookup below has to get past it.
  catalogue->Spells.insert(catalogue->Spells.begin(), nullptr);  // a missing entry is skipped
  Spell* ice = catalogue->GetSpellByName("IceShard");
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->Name, "Ice");
  EXPECT_EQ(catalogue->GetSpellByName("Ice"), nullptr);
  EXPECT_EQ(catalogue->GetSpellByName("iceshard"), nullptr);
  EXPECT_EQ(catalogue->GetSpellByName(""), nullptr);
}

TEST_F(SpellCatalogueTest, ReloadTakesEveryLoadedSpellAndDropsTheOnesNoLongerLoaded) {
  auto catalogue = world.assets().load<SpellContainer>("Spells/Catalogue");
  ASSERT_NE(catalogue, nullptr);
  auto thunder = world.assets().load<Spell>("Spells/Thunderbolt");  // loaded, but in no list
  // The catalogue's list still holds this spell, so it can only drop out if the reload goes by the
  // store and not by the old list.
  world.assets().forget("Spells/Shield");                           // unloaded by the store
  catalogue->LoadSpells();
  EXPECT_EQ(names(*catalogue), (std::vector<std::string>{"Fire", "Ice", "Thunder"}));
  EXPECT_EQ(catalogue->Spells[2], thunder);
}

}  // namespace
