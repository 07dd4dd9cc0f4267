// The shipped stands: none stands in the runner's way, however it is steered; broken, the
// pedestal and the mage's platform leave only their flying pieces behind, nothing of the whole
// block (no floating top, no solid slab in the air).
#include <gmock/gmock.h>

#include "content_fixture.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/enemies/Pedestal.h"
#include "spellstride/player/MetaManager.h"
#include "spellstride/player/PlayerController.h"

#include <algorithm>
#include <cmath>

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

// Drawing steers the runner as well, so a player may hold it anywhere across the road. The
// runner's own capsule is pushed sideways towards each place and then on to the finish line:
// nothing solid may stop it on the way, or the run would never end.
TEST_F(StandsTest, ARunnerSteeredAnywhereAcrossTheRoadRunsOnToTheFinish) {
  constexpr float kStep = 0.1f;  // a frame's run is 0.1 m
  for (const char* level : {"Scenes/Level1", "Scenes/Level2", "Scenes/Level3", "Scenes/Level4", "Scenes/Level5"}) {
    ASSERT_TRUE(world_.loadScene(level));
    Steps(1);
    auto* runner = world_.findFirst<PlayerController>();
    auto* finish = world_.findFirst<MetaManager>();
    ASSERT_TRUE(runner && finish) << level;
    runner->setEnabled(false);  // moved by hand here
    auto& capsule = *runner->getComponent<engine::CharacterController>();
    const glm::vec3 start = runner->transform().position();
    const float finishZ = finish->transform().position().z;
    for (float wanted = -6.0f; wanted <= 6.0f; wanted += 0.5f) {
      runner->transform().setPosition(start);
      for (float x = 0.0f; std::abs(x) < std::abs(wanted); x += std::copysign(kStep, wanted))
        capsule.move({std::copysign(kStep, wanted), 0.0f, 0.0f});
      float z = runner->transform().position().z;
      for (int step = 0; z < finishZ && step < 4000; ++step) {
        capsule.move({0.0f, 0.0f, kStep});
        const float now = runner->transform().position().z;
        if (now - z < kStep / 2) break;  // stopped by something solid
        z = now;
      }
      const glm::vec3 at = runner->transform().position();
      EXPECT_GE(at.z, finishZ) << level << ": steered towards x " << wanted << ", stopped at (" << at.x << ", " << at.z
                               << ")";
    }
  }
}

}  // namespace
