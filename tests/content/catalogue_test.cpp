// The catalogues agree: the boot list and the level container name the same five scenes in
// the same order; the spell catalogue holds the five glyph names; the player's spell entries
// fire projectiles of their spell's element or raise the barrier; together the levels use
// every enemy type and every spell; pedestals show the element of the enemy they carry.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "content_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/Pedestal.h"
#include "spellstride/enemies/ProjectileManager.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"
#include "spellstride/shell/LevelContainer.h"
#include "spellstride/shell/LoadingSceneController.h"

namespace {

using content_test::ContentTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Expected scene list that anchors the tests below: the first compares both shipped lists with it
// element by element, so a swapped pair fails as surely as a missing scene, and the last two walk
// it to load each level in turn. Tests that need the spell catalogue fetch it through the
// fixture's Spells(). Each test ends by requiring an empty Problems(), so a warning logged while
// loading or stepping fails it even when the values compared were right.
const std::vector<std::string> kLevelScenes = {"Scenes/Level1.json", "Scenes/Level2.json", "Scenes/Level3.json",
                                               "Scenes/Level4.json", "Scenes/Level5.json"};

class CatalogueTest : public ContentTest {
 protected:
  std::shared_ptr<SpellContainer> Spells() { return world_.assets().load<SpellContainer>("Spells/SpellContainer"); }
};

TEST_F(CatalogueTest, BootListAndLevelContainerNameTheSameScenesInOrder) {
  ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
  auto* boot = world_.findFirst<LoadingSceneController>();
  ASSERT_NE(boot, nullptr);
  std::vector<std::string> bootList;
  for (const SceneData& d : boot->data) bootList.push_back(d.scene.scenePath);
  EXPECT_EQ(bootList, kLevelScenes);

  auto levels = world_.assets().load<LevelContainer>("Levels/LevelContainer");
  ASSERT_NE(levels, nullptr);
  std::vector<std::string> containerList;
  for (std::size_t i = 0; i < levels->LevelSceneList.size(); ++i) {
    // The stored Index must match the entry's position, counted from 0: the third entry, Level3,
    // has to carry 2.
    EXPECT_EQ(levels->LevelSceneList[i].Index, static_cast<int>(i));
    containerList.push_back(levels->LevelSceneList[i].SceneReference.scenePath);
  }
  EXPECT_EQ(containerList, kLevelScenes);
  for (const auto& path : kLevelScenes) EXPECT_TRUE(world_.resolveScenePath(path).has_value()) << path;
  EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(CatalogueTest, SpellsAreTheFiveGlyphNamesWithIcons) {
  auto spells = Spells();
  ASSERT_NE(spells, nullptr);
  std::vector<std::string> names;
  // A set, so two attack spells of the same element collapse into one and the count below comes
  // out short.
  std::set<SpellElement> attackElements;
  for (const auto& spell : spells->Spells) {
    // ASSERT leaves the test at once, which keeps the dereferences below from reaching a null
    // spell; the EXPECT checks let the loop go on and report every mismatch.
    ASSERT_NE(spell, nullptr);
    names.push_back(spell->Name);
    if (spell->SpellType == SpellType::ATTACK) attackElements.insert(spell->SpellElement);
    ASSERT_NE(spell->sprite, nullptr) << spell->Name;
    ASSERT_NE(spell->sprite->texture, nullptr) << spell->Name;
    // Large and mip-mapped, so the glyph drawn in the icon stays sharp at phone size.
    EXPECT_EQ(spell->sprite->texture->width(), 256) << spell->Name;
    EXPECT_EQ(spell->sprite->texture->filterMode, engine::FilterMode::Trilinear) << spell->Name;
  }
  EXPECT_THAT(names, ElementsAre("Fireball", "Frost", "Lightning", "Arcane", "Shield"));
  EXPECT_EQ(attackElements.size(), 4u);  // one attack spell per element
  // With five names and the last spell a defence, four distinct attack elements can only come from
  // the first four spells, one each.
  EXPECT_EQ(spells->Spells.back()->SpellType, SpellType::DEFFENCE);
  EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(CatalogueTest, EachSpellEntryFiresItsOwnElementOrRaisesTheBarrier) {
  ASSERT_TRUE(world_.loadScene("Scenes/Level1"));
  Steps(1);
  auto* caster = world_.findFirst<SpellCaster>();
  ASSERT_NE(caster, nullptr);
  auto spells = Spells();
  // Both lists are walked with one index below, so their lengths must agree before the loop
  // starts.
  ASSERT_EQ(caster->SpellDataContainer.size(), spells->Spells.size());
  Enemy* target = world_.findFirst<Enemy>();
  // Chosen by hand, so the target of each projectile is known. The pointer comes from
  // shared_from_this, which shares the ownership the enemy already has instead of starting a
  // second count.
  caster->ClosestEnemy = engine::Ref<Enemy>(std::static_pointer_cast<Enemy>(target->shared_from_this()));

  for (std::size_t i = 0; i < spells->Spells.size(); ++i) {
    const SpellData& entry = caster->SpellDataContainer[i];
    const auto& spell = spells->Spells[i];
    EXPECT_EQ(entry.Spell, spell) << "entry " << i << " is not the catalogue's asset";
    // Counted afresh for each entry, since earlier projectiles may still be in the world: no frame
    // is stepped inside this loop.
    const auto before = world_.findAll<ProjectileManager>().size();
    entry.spellUseEvent.invoke();
    const auto projectiles = world_.findAll<ProjectileManager>();
    if (spell->SpellType == SpellType::ATTACK) {
      ASSERT_EQ(projectiles.size(), before + 1) << spell->Name;
      // Takes the last one listed as the projectile just fired, which relies on findAll putting
      // the newest at the end.
      EXPECT_EQ(projectiles.back()->Element, spell->SpellElement) << spell->Name;
      EXPECT_EQ(projectiles.back()->GetProjectileTeam(), ProjectileTeam::FOR_ENEMY) << spell->Name;
      EXPECT_EQ(projectiles.back()->TargetEnemy.get(), target) << spell->Name;
    } else {
      EXPECT_EQ(projectiles.size(), before) << spell->Name;
      EXPECT_TRUE(world_.findFirst<BarrierManager>()->IsBarrierActivated);
    }
  }
  EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(CatalogueTest, LevelsTogetherUseEveryEnemyTypeAndEverySpell) {
  // Both sets live outside the loop and gather over all the levels, so a single level may lack
  // some types or spells.
  std::set<EnemyType> types;
  std::set<std::string> counters;
  const auto spells = Spells();
  for (const auto& scene : kLevelScenes) {
    ASSERT_TRUE(world_.loadScene(scene));
    Steps(1);
    for (Enemy* enemy : world_.findAll<Enemy>()) {
      types.insert(enemy->GetEnemyType());
      const Spell* counter = enemy->GetCounterSpell();
      ASSERT_NE(counter, nullptr) << scene << " " << enemy->object().name;
      // The very catalogue asset, since casting compares spells by identity.
      bool inCatalogue = false;
      for (const auto& s : spells->Spells) inCatalogue |= s.get() == counter;
      EXPECT_TRUE(inCatalogue) << scene << " " << enemy->object().name;
      counters.insert(counter->Name);
    }
  }
  EXPECT_EQ(types.size(), 6u);
  EXPECT_THAT(counters, ::testing::UnorderedElementsAre("Fireball", "Frost", "Lightning", "Arcane", "Shield"));
  EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(CatalogueTest, PedestalsShowTheirEnemysElement) {
  // Counts the pedestals that reached the end of the checks; without it the test would pass if the
  // levels held none.
  int checked = 0;
  for (const auto& scene : kLevelScenes) {
    ASSERT_TRUE(world_.loadScene(scene));
    Steps(1);
    for (Pedestal* pedestal : world_.findAll<Pedestal>()) {
      // A mage's platform belongs to the mage; a stand names the enemy on its snap point.
      Enemy* enemy = pedestal->object().getComponentInParent<Enemy>();
      // No enemy among the parents means a separate stand, so the enemy comes from its attachment
      // and must stand within 0.0001 units of the snap point. A pedestal with an enemy above it
      // skips that position check.
      if (!enemy) {
        ASSERT_TRUE(pedestal->EnemyAttached) << scene;
        enemy = pedestal->EnemyAttached.get();
        EXPECT_LT(glm::distance(enemy->transform().position(), pedestal->EnemySnapTransform->transform().position()),
                  1e-4f)
            << scene << " " << enemy->object().name;
      }
      ASSERT_EQ(pedestal->EnemyCounterSpellSprites.size(), 4u);
      // Stays null when no row lists the enemy's element, which the assertion after the search
      // catches before the row is read.
      const EnemyCounterSpellSprite* row = nullptr;
      for (const auto& r : pedestal->EnemyCounterSpellSprites)
        if (r.SusceptibleElement == enemy->GetSusceptibleElement()) row = &r;
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(pedestal->CounterSpellImage->sprite, row->SpellSprite) << scene << " " << enemy->object().name;
      ASSERT_EQ(pedestal->ModelMeshRenderer->sharedMaterials.size(), 1u);
      EXPECT_EQ(pedestal->ModelMeshRenderer->sharedMaterials[0], row->TopOfPedestalMaterial)
          << scene << " " << enemy->object().name;
      ++checked;
    }
  }
  EXPECT_GE(checked, 10);
  EXPECT_THAT(Problems(), IsEmpty());
}

}  // namespace
