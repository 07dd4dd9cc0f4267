// The shipped levels' hit effects: a kill flashes the enemy's meshes and shakes the main
// camera's picture, the barrier shows its bubble while it is up, the player's death plays once
// however often the later hits announce it again, and with the effects switch off none of it
// happens.
#include "../support/front_door.h"
#include "content_fixture.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/effects/Effects.h"
#include "spellstride/effects/ScreenFlash.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/player/PlayerHealthManager.h"
#include "spellstride/shell/LevelManager.h"

namespace {

using content_test::ContentTest;

float strongestTint(engine::Object& root) {
  float most = 0.0f;
  for (auto* mesh : root.getComponentsInChildren<engine::MeshRenderer>(true)) most = std::max(most, mesh->tint.a);
  return most;
}

class EffectsTest : public ContentTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    world_.state<EffectsSwitch>().on = GetParam();
    ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
    ASSERT_TRUE(test_support::openFrontDoor(world_, input_, [&] { Steps(1); }));
    ASSERT_NE(world_.findFirst<LevelManager>(), nullptr);
    Steps(5);
  }
};

TEST_P(EffectsTest, AKillFlashesTheEnemyAndShakesThePictureOnlyWithEffectsOn) {
  Enemy* troll = nullptr;
  for (Enemy* e : world_.findAll<Enemy>())
    if (e->GetEnemyType() == EnemyType::TROLL) troll = e;
  ASSERT_NE(troll, nullptr);
  auto* shake = engine::Camera::main(world_)->getComponent<engine::CameraShake>();
  ASSERT_NE(shake, nullptr);
  // Hits the troll directly with its counter element; the true result confirms the kill, without
  // waiting for a projectile to fly.
  ASSERT_TRUE(troll->OnHitByProjectile(SpellElement::FIRE));
  Steps(1);
  const double now = world_.clock().time;
  EXPECT_EQ(strongestTint(troll->object()) > 0.5f, GetParam());
  EXPECT_EQ(shake->shaking(now), GetParam());
  StepSeconds(1.0);
  EXPECT_EQ(strongestTint(troll->object()), 0.0f) << "the flash fades out";
  EXPECT_FALSE(shake->shaking(world_.clock().time));
}

TEST_P(EffectsTest, TheBarrierShowsItsBubbleWhileUpWithEffectsOn) {
  auto* barrier = world_.findFirst<BarrierManager>();
  ASSERT_NE(barrier, nullptr);
  // The true argument matters: the bubble's renderer is disabled until the barrier goes up and
  // still has to be found.
  engine::MeshRenderer* bubble = barrier->object().getComponentInChildren<engine::MeshRenderer>(true);
  ASSERT_NE(bubble, nullptr);
  EXPECT_FALSE(bubble->enabled());
  barrier->TurnOn();
  Steps(1);
  EXPECT_EQ(bubble->enabled(), GetParam());
  // The extra 0.2 seconds step safely past the end of the barrier, clear of frame rounding.
  StepSeconds(barrier->BarrierDuration + 0.2);
  EXPECT_FALSE(barrier->IsBarrierActivated);
  EXPECT_FALSE(bubble->enabled());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, EffectsTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "EffectsOn" : "EffectsOff"; });

// A runner left alone dies at the first enemy, which goes on hitting the body: the troll's blow
// every 1.2 s, the dementor's drain every frame. Each hit publishes the death again.
class DeathEffectsTest : public ContentTest, public ::testing::WithParamInterface<const char*> {
 public:
  void OnPlayerDied(EnemyType) { ++deaths_; }

 protected:
  int deaths_ = 0;
  Subscriptions subscriptions_;
};

TEST_P(DeathEffectsTest, TheDeathFlashesAndShakesOnceHoweverOftenItIsPublished) {
  ASSERT_TRUE(world_.loadScene(std::string("Scenes/") + GetParam()));
  subscriptions_.subscribe<&DeathEffectsTest::OnPlayerDied>(GameAction::PlayerDied, this);
  auto* health = world_.findFirst<PlayerHealthManager>();
  auto* veil = world_.findFirst<ScreenFlash>()->Veil.get();
  auto* shake = engine::Camera::main(world_)->getComponent<engine::CameraShake>();
  ASSERT_TRUE(health && veil && shake);
  StepUntil([&] { return health->GetPlayerStatus() == PlayerStatus::DEAD; }, 30.0);
  ASSERT_EQ(health->GetPlayerStatus(), PlayerStatus::DEAD);
  EXPECT_GT(veil->color.a, 0.3f);
  EXPECT_TRUE(shake->shaking(world_.clock().time));
  EXPECT_GT(strongestTint(health->object()), 0.5f);
  StepSeconds(1.0);  // longer than the flashes and the shake
  const int deathsBefore = deaths_;
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Steps(1);
    ASSERT_EQ(veil->color.a, 0.0f) << "the red veil came back " << world_.clock().time << " s in";
    ASSERT_FALSE(shake->shaking(world_.clock().time)) << "the camera shook again " << world_.clock().time << " s in";
    ASSERT_EQ(strongestTint(health->object()), 0.0f) << "the runner flashed again " << world_.clock().time << " s in";
  }
  EXPECT_GE(deaths_ - deathsBefore, 2) << "the death was announced again meanwhile";
}

INSTANTIATE_TEST_SUITE_P(Shipped, DeathEffectsTest, ::testing::Values("Level1", "Level2"));

}  // namespace
