// The level camera: following the player until death or the finish, the field of view that
// keeps the level's width, and the sideways clamp.
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "shell_fixture.h"
#include "spellstride/core/GameAction.h"
#include "spellstride/core/Subscriptions.h"
#include "spellstride/player/register_player.h"
#include "spellstride/shell/CameraManager.h"
#include "spellstride/shell/CameraScaler.h"
#include "spellstride/shell/LockCameraX.h"

namespace {

using shell_test::ShellTest;

// Checks the field of view formula and the sideways clamp on their own, then a whole camera rig
// loaded from a scene. The rig fixture loads the scene, keeps pointers to its two virtual cameras
// and the player, and runs one step so that the first poses are worked out. From there the tests
// publish game events, move the player, resize the screen or destroy cameras, and read the
// targets, poses and lenses again.
TEST(CameraScalerRule, KeepsTheHorizontalFieldOfViewOnEveryScreenShape) {
  const struct {
    float scale, width, height, expected;
  } cases[] = {
      {90, 1080, 1920, 121.28f},
      {90, 1920, 1080, 58.72f},
      {90, 1000, 1000, 90.0f},
      {60, 1000, 1000, 60.0f},
  };
  // For scale 90 on 1080 x 1920, the tangent of 45 degrees is 1, times 1920/1080 is 1.778, whose
  // arc tangent is 60.64 degrees, doubled to 121.28. The wide screen uses the inverse ratio and
  // gets 58.72.
  for (const auto& c : cases)
    EXPECT_NEAR(CameraScaler::VerticalFieldOfView(c.scale, c.width, c.height), c.expected, 0.005f)
        << c.width << "x" << c.height;
}

TEST(CameraScalerRule, IsWorkedInSinglePrecision) {
  const float halfTan = std::tan(90.0f * 0.5f * 0.017453292f);
  const float expected = 2.0f * std::atan(halfTan * 1920.0f / 1080.0f) * 57.29578f;
  // Exact equality, so the order of the operations and the float constants matter: working in
  // double could change the last bit.
  EXPECT_EQ(CameraScaler::VerticalFieldOfView(90, 1080, 1920), expected);
}

TEST(LockCameraXClamp, ClampsTheBodyStagesXOnly) {
  // With the minimum above the maximum, a value below the minimum gives the minimum and otherwise
  // one above the maximum gives the maximum. For {3, 1}, 2 becomes 3, while 3 is not below 3 but
  // is above 1, so it becomes 1.
  const struct {
    glm::vec2 range;
    float x, expected;
  } cases[] = {
      {{-2, 2}, 5, 2}, {{-2, 2}, -3, -2}, {{-2, 2}, 1, 1}, {{-2, 2}, 2, 2}, {{0, 0}, 7, 0},
      {{0, 0}, -7, 0}, {{3, 1}, 2, 3},    {{3, 1}, 5, 1},  {{3, 1}, 3, 1},  // a minimum above the maximum
  };
  engine::World world;
  auto& object = world.createObject("VCam");
  auto& vcam = object.addComponent<engine::VirtualCamera>();
  auto& lock = object.addComponent<LockCameraX>();
  for (const auto& c : cases) {
    lock.xRange = c.range;
    engine::CameraState state;
    // The y and z values are there to show that the clamp leaves them alone.
    state.position = {c.x, 4, 9};
    lock.postPipelineStageCallback(vcam, engine::PipelineStage::Body, state, 0.02f);
    EXPECT_EQ(state.position, glm::vec3(c.expected, 4, 9)) << c.x;
    for (auto later : {engine::PipelineStage::Aim, engine::PipelineStage::Noise, engine::PipelineStage::Finalize}) {
      // A fresh state for each later stage, since the one above already holds the clamped x.
      engine::CameraState untouched;
      untouched.position = {c.x, 4, 9};
      lock.postPipelineStageCallback(vcam, later, untouched, 0.02f);
      EXPECT_EQ(untouched.position.x, c.x);
    }
  }
}

class CameraRigTest : public ShellTest {
 protected:
  CameraRigTest() {
    // The player's types must be registered before the scene that uses them is loaded.
    registerPlayerTypes();
    EXPECT_TRUE(world_.loadScene("Scenes/CameraRig.json"));
    follow_ = world_.findObject("Follow Camera")->getComponent<engine::VirtualCamera>();
    fixed_ = world_.findObject("Fixed Camera")->getComponent<engine::VirtualCamera>();
    player_ = world_.findObject("Player");
    Steps(1);
  }

  // The world owns these objects; the pointers are valid only until the object is destroyed or its
  // scene is unloaded.
  engine::VirtualCamera* follow_ = nullptr;
  engine::VirtualCamera* fixed_ = nullptr;
  engine::Object* player_ = nullptr;
};

TEST_F(CameraRigTest, ACameraWithATargetFollowsAndLooksAtThePlayerClampedSideways) {
  EXPECT_EQ(follow_->Follow.get(), player_);
  EXPECT_EQ(follow_->LookAt.get(), player_);
  EXPECT_EQ(follow_->getComponent<CameraManager>()->VCam.get(), follow_);
  // The player stands at x 5; the body stage's result is held inside [-2, 2].
  EXPECT_EQ(follow_->transform().position(), glm::vec3(2, 3, -6));
  // The main camera takes the pose of the follow camera, not that of the fixed one at (7, 7, 7).
  EXPECT_EQ(engine::Camera::main(world_)->transform().position(), glm::vec3(2, 3, -6));
}

TEST_F(CameraRigTest, ACameraWithoutTargetsIsLeftAloneAndNeverFollows) {
  EXPECT_FALSE(fixed_->Follow);
  EXPECT_FALSE(fixed_->LookAt);
  Steps(5);
  EXPECT_EQ(fixed_->transform().position(), glm::vec3(7, 7, 7));
}

TEST_F(CameraRigTest, DeathReleasesTheCameraWithinThePublicationWhoeverTheKiller) {
  for (EnemyType killer : {EnemyType::DRAGON, EnemyType::TROLL}) {
    // The targets are set again in each round, because the first death has already cleared them
    // and the second round would otherwise prove nothing.
    follow_->Follow = player_->ref();
    follow_->LookAt = player_->ref();
    struct Probe {
      engine::VirtualCamera* vcam;
      bool releasedInPublication = false;
      // Runs inside the publication and records whether the targets were already empty at that
      // moment, which a check after publish could not tell.
      void Heard(EnemyType) { releasedInPublication = !vcam->Follow && !vcam->LookAt; }
    } probe{follow_};
    // Declared after the probe and therefore destroyed before it, as the subscription holds the
    // probe's address.
    Subscriptions subscriptions;
    subscriptions.subscribe<&Probe::Heard>(GameAction::PlayerDied, &probe);  // after the camera manager
    GameAction::PlayerDied.publish(killer);
    EXPECT_TRUE(probe.releasedInPublication);
  }
  const glm::vec3 before = follow_->transform().position();
  // Moves the player far away, so a camera that still followed would visibly move.
  player_->transform().setPosition({0, 0, 50});
  Steps(5);
  EXPECT_EQ(follow_->transform().position(), before);  // it stays where it was
}

TEST_F(CameraRigTest, CrossingTheFinishReleasesTheCamera) {
  GameAction::PlayerEnteredMeta.publish();
  // No step is run in between: the release happens during publish itself.
  EXPECT_FALSE(follow_->Follow);
  EXPECT_FALSE(follow_->LookAt);
}

TEST_F(CameraRigTest, DestroyedManagersHearNothingMore) {
  const std::size_t died = GameAction::PlayerDied.count();
  const std::size_t meta = GameAction::PlayerEnteredMeta.count();
  world_.destroy(*world_.findObject("Follow Camera"));
  world_.destroy(*world_.findObject("Fixed Camera"));
  // Both cameras carry a manager, even the one without targets, so each channel loses two
  // subscribers.
  EXPECT_EQ(GameAction::PlayerDied.count(), died - 2);
  EXPECT_EQ(GameAction::PlayerEnteredMeta.count(), meta - 2);
}

TEST_F(CameraRigTest, TheLensIsSetOnceOnCreationFromTheScreen) {
  EXPECT_NEAR(follow_->lens.fieldOfView, 121.28f, 0.005f);  // the default 1080 x 1920 screen
  EXPECT_NEAR(fixed_->lens.fieldOfView, CameraScaler::VerticalFieldOfView(60, 1080, 1920), 1e-6f);
  // The screen changes after the lenses were set, and the steps give anything that tracks it a
  // chance to react.
  world_.screen() = {1920, 1080};
  Steps(2);
  EXPECT_NEAR(follow_->lens.fieldOfView, 121.28f, 0.005f);  // a later change is not followed
  EXPECT_NEAR(engine::Camera::main(world_)->fieldOfView, 121.28f, 0.005f);
}

TEST_F(CameraRigTest, AScreenWithoutAreaLeavesTheLensAndSaysWhy) {
  // The screen must lose its area before the scaler is added, because the scaler works once, on
  // creation. The lens then keeps the 60 it had before.
  world_.screen() = {0, 0};
  auto& object = world_.createObject("Odd Camera");
  auto& vcam = object.addComponent<engine::VirtualCamera>();
  object.addComponent<CameraScaler>();
  EXPECT_EQ(vcam.lens.fieldOfView, 60.0f);
  EXPECT_TRUE(log_.contains("[Odd Camera]the screen has no area; the field of view is left as it is"));
}

}  // namespace
