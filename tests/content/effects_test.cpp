// The shipped levels' hit effects: a kill flashes the enemy's meshes and shakes the main
// camera's picture, the barrier shows its bubble while it is up, and with the effects switch
// off none of it happens.
#include "content_fixture.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/camera_shake.h"
#include "engine/render/mesh_renderer.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/effects/Effects.h"
#include "spellstride/enemies/Enemy.h"
#include "spellstride/shell/LevelManager.h"

namespace {

using content_test::ContentTest;

// Every test runs twice, with the effects switch on and off, and GetParam() doubles as the
// expected answer wherever an effect should be visible. SetUp goes through the Boot scene and
// waits for a level to appear, so the effects are tested as the game itself starts them.
class EffectsTest : public ContentTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    // Set before any scene loads, so the level's components start with the switch already in its
    // final position.
    world_.state<EffectsSwitch>().on = GetParam();
    ASSERT_TRUE(world_.loadScene("Scenes/Boot"));
    StepUntil([&] { return world_.findFirst<LevelManager>() != nullptr; }, 10.0);
    // StepUntil also returns when its 10 seconds run out, so arrival in a level has to be checked
    // separately.
    ASSERT_NE(world_.findFirst<LevelManager>(), nullptr);
    Steps(5);
  }

  static float strongestTint(engine::Object& root) {
    float most = 0.0f;
    for (auto* mesh : root.getComponentsInChildren<engine::MeshRenderer>(true)) most = std::max(most, mesh->tint.a);
    return most;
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

}  // namespace
