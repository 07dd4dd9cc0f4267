// The shipped stands, broken: the pedestal and the mage's platform leave only their flying
// pieces behind, nothing of the whole block (no floating top, no solid slab in the air).
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/Pedestal.h"

#include <algorithm>

namespace {

using content_test::ContentTest;

template <class T>
bool holds(const std::vector<engine::Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& r) { return r.get() == item; });
}

class StandsTest : public ContentTest {
 protected:
  // What still shows or blocks under the stand, apart from its pieces.
  std::vector<std::string> LeftOfTheWhole(Pedestal& stand) {
    std::vector<std::string> left;
    for (engine::MeshRenderer* r : stand.object().getComponentsInChildren<engine::MeshRenderer>())
      if (r->enabled() && !holds(stand.FracutedModelMeshRenders, r)) left.push_back(r->object().name + " shows");
    for (engine::Collider* c : stand.object().getComponentsInChildren<engine::Collider>()) {
      if (!c->enabled() || c->isTrigger) continue;
      const auto* body = c->object().getComponent<engine::Rigidbody>();
      if (!body || !holds(stand.FracturedParts, body)) left.push_back(c->object().name + " blocks");
    }
    return left;
  }
};

TEST_F(StandsTest, ABrokenPedestalOrPlatformLeavesOnlyItsPieces) {
  // Level3 holds the mage on its platform and a spider on a pedestal.
  ASSERT_TRUE(world_.loadScene("Scenes/Level3"));
  Steps(1);
  const std::vector<Pedestal*> stands = world_.findAll<Pedestal>();
  ASSERT_EQ(stands.size(), 2u);
  for (Enemy* enemy : world_.findAll<Enemy>()) {
    if (enemy->GetEnemyType() != EnemyType::MAGE_ON_PLATFORM) continue;
    EXPECT_TRUE(enemy->OnHitByProjectile(enemy->GetSusceptibleElement()));
  }
  // The mage's platform breaks as the mage falls; a pedestal is broken by hand.
  for (Pedestal* stand : stands) {
    if (stand->EnemyAttached) stand->DefractureWall();
  }
  Steps(1);
  for (Pedestal* stand : stands) {
    EXPECT_FALSE(stand->MainModelMeshRenderer->object().activeInHierarchy()) << stand->object().name;
    EXPECT_THAT(LeftOfTheWhole(*stand), ::testing::IsEmpty()) << stand->object().name;
    for (const auto& piece : stand->FracutedModelMeshRenders) EXPECT_TRUE(piece->enabled());
  }
}

}  // namespace
