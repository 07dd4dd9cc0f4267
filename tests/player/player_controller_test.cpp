// The run, the steering dead zone, and the two ends of a run: death and the finish line.
#include "player_fixture.h"

#include "engine/physics/rigidbody.h"
#include "spellstride/player/MetaManager.h"

namespace player_test {
namespace {

using RunTest = PlayFixture;

TEST_F(RunTest, StandsStillUntilSomethingLetsItRun) {
  auto& pc = player();
  // Set before the first frame, so the run is not switched on at start. After that canMove alone
  // decides, and one frame at speed 10 covers 10 / 60, about 0.167 units.
  pc.moveAtStart = false;
  run(10);
  EXPECT_EQ(pc.transform().position(), glm::vec3(0.0f, 5.0f, 0.0f));
  pc.canMove = true;
  run(1);
  EXPECT_NEAR(pc.transform().position().z, 10.0f * kDt, 1e-5f);
}

// No ground is created, so nothing could hold the character up: y stays at 5 only if the strong
// gravity never reaches the movement. Thirty frames are half a second, so z ends near 5.
TEST_F(RunTest, RunsForwardWithoutFallingWhateverTheGravity) {
  auto& pc = player();
  pc.gravity = -500.0f;
  run(30);
  const glm::vec3 p = pc.transform().position();
  EXPECT_NEAR(p.z, 30 * 10.0f * kDt, 1e-3f);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 5.0f);
}

TEST_F(RunTest, KeepsTheForwardItHadWhenCreatedAfterBeingTurned) {
  auto& pc = player({0.0f, 5.0f, 0.0f}, {0.0f, 90.0f, 0.0f});  // facing +x
  // Turned back before any frame has run. The character still moves along +x, one unit in six
  // frames, so its direction was taken at creation and not from the current rotation.
  pc.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
  run(6);
  EXPECT_NEAR(pc.transform().position().x, 6 * 10.0f * kDt, 1e-4f);
  EXPECT_NEAR(pc.transform().position().z, 0.0f, 1e-4f);
}

// Holds the pointer over the ground at world x = groundX for one frame and returns how far
// the character moved sideways.
struct SteerCase {
  float groundX;
  float expectedDx;
  const char* why;
};

class SteeringTest : public PlayFixture, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, DeadZoneAndGain) {
  const SteerCase c = GetParam();
  topDownCamera();
  ground();
  auto& pc = player();
  // The offset is the character's x minus the ground point's x, so a pointer at 2 gives -2.
  // Steering starts only strictly outside -0.5 to 0.5. The target velocity is 2 × 40 = 80, and
  // because 120 / 60 = 2 clamps to 1 it is reached at once, moving the character 80 / 60, about
  // 1.33 units, in the frame.
  pc.moveRange = {-0.5f, 0.5f};
  pc.moveHorizontalStep = 40.0f;
  pc.horizontalMoveChangeSpeed = 120.0f;  // t = speed × dt clamps to 1
  // Without forward speed the ground point under the pointer depends on the steering setup alone,
  // and x is the only thing that changes.
  pc.moveSpeed = 0.0f;
  input.press({screenXOf(c.groundX), 512.0f});
  run(1);
  EXPECT_NEAR(pc.transform().position().x, c.expectedDx, 1e-4f) << c.why;
}

// The cases are named by index because GoogleTest accepts only letters, digits and underscores in
// parameter names, which the explanations in why do not satisfy.
INSTANTIATE_TEST_SUITE_P(Offsets, SteeringTest,
                         ::testing::Values(SteerCase{2.0f, 80.0f * kDt,
                                                     "offset -2: the sideways velocity becomes its target, 80"},
                                           SteerCase{-2.0f, -80.0f * kDt, "offset 2 steers the other way"},
                                           SteerCase{0.5f, 0.0f, "offset equal to the lower bound: no steering"},
                                           SteerCase{-0.5f, 0.0f, "offset equal to the upper bound: no steering"},
                                           SteerCase{0.25f, 0.0f, "inside the dead zone"}),
                         [](const auto& c) { return "case" + std::to_string(c.index); });

// With t = 15 / 60 = 0.25 the first frame reaches a quarter of the target, 20 of 80, and moves
// about 0.33 units. The step and the dead zone are left at their defaults, which must also give a
// target of 80 for an offset of -2.
TEST_F(RunTest, SteeringApproachesItsTargetAtTheChangeSpeed) {
  topDownCamera();
  ground();
  auto& pc = player();
  pc.moveSpeed = 0.0f;
  pc.horizontalMoveChangeSpeed = 15.0f;  // t = 0.25
  input.press({screenXOf(2.0f), 512.0f});
  run(1);
  EXPECT_NEAR(pc.transform().position().x, 0.25f * 80.0f * kDt, 1e-4f);
}

TEST_F(RunTest, NoSteeringWithoutAHeldPointerOrWhenTheRayMissesTheGround) {
  topDownCamera();
  auto& groundBox = ground();
  auto& pc = player();
  pc.moveSpeed = 0.0f;
  pc.horizontalMoveChangeSpeed = 120.0f;
  input.press({screenXOf(2.0f), 512.0f});
  input.release();
  run(2);  // held in the first frame only
  const float afterTap = pc.transform().position().x;
  // One frame's worth of movement after two frames: once the pointer is up, the second frame adds
  // no sideways motion.
  EXPECT_NEAR(afterTap, 80.0f * kDt, 1e-4f);
  groundBox.object().layer = 0;  // no longer on groundMask
  input.press({screenXOf(2.0f), 512.0f});
  run(3);
  EXPECT_FLOAT_EQ(pc.transform().position().x, afterTap);
}

class RunEndTest : public PlayFixture {
 protected:
  PlayerController& startedPlayer() {
    auto& pc = player();
    // TROLL is listed twice so that the tests can tell the first match from a later one, and
    // DEMENTOR is left out to cover a killer without an animation.
    pc.EnemyDeathAnimations = {
        {EnemyType::TROLL, "die_troll"}, {EnemyType::FIREBALL, "die_burnt"}, {EnemyType::TROLL, "die_other"}};
    run(1);
    return pc;
  }
  static std::string state(PlayerController& pc) { return pc.Animator->currentStateName(); }
  static bool controllerOn(PlayerController& pc) { return pc.getComponent<engine::CharacterController>()->enabled(); }
};

TEST_F(RunEndTest, DeathStopsTheRunPlaysTheFirstMatchingAnimationAndFailsTheLevel) {
  auto& pc = startedPlayer();
  // Publishing runs the listeners at once, so canMove, the controller and the journal can be
  // checked before another frame. The animator needs frames to change state, hence the run(2)
  // further down.
  GameAction::PlayerDied.publish(EnemyType::TROLL);
  EXPECT_FALSE(pc.canMove);
  EXPECT_FALSE(controllerOn(pc));
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"PlayerDied", "LevelFailed"}));
  const float z = pc.transform().position().z;
  run(2);
  EXPECT_EQ(state(pc), "TrollDeath");
  EXPECT_FLOAT_EQ(pc.transform().position().z, z);
}

TEST_F(RunEndTest, RepeatedDeathsAndUnlistedKillersStillFailTheLevelEachTime) {
  auto& pc = startedPlayer();
  GameAction::PlayerDied.publish(EnemyType::DEMENTOR);  // no entry: no animation
  run(1);
  EXPECT_EQ(state(pc), "Run");
  GameAction::PlayerDied.publish(EnemyType::FIREBALL);
  GameAction::PlayerDied.publish(EnemyType::FIREBALL);
  run(1);
  EXPECT_EQ(state(pc), "BurntDeath");
  // One failure per publish: the unlisted killer counts too, and being dead already does not
  // suppress the next two.
  EXPECT_EQ(probe.count("LevelFailed"), 3);
}

TEST_F(RunEndTest, TheFinishLineWinsForPlayerCollidersOnly) {
  auto& pc = startedPlayer();
  engine::Object& line = world.createObject("Finish");
  line.transform().setLocalPosition({0.0f, 5.0f, 2.0f});
  auto& box = line.addComponent<engine::BoxCollider>();
  box.isTrigger = true;
  // The trigger's near face is at z = 2 - 0.25 = 1.75. After three frames the player has covered
  // only about 0.5 units, so up to the first journal check only the stranger can have touched it.
  box.size = {10.0f, 10.0f, 0.5f};
  auto& meta = line.addComponent<MetaManager>();
  meta.PlayerLayerMask = engine::LayerMask::of({kPlayerLayer});

  // A moving stranger crosses first and is ignored.
  engine::Object& stranger = world.createObject("Stranger");
  // Placed inside the trigger from the beginning, at x = 3 of a half width of 5, and not put on
  // the player layer, so the layer mask is what rejects it. Gravity is off to keep it at that
  // height.
  stranger.transform().setLocalPosition({3.0f, 5.0f, 2.0f});
  stranger.addComponent<engine::BoxCollider>();
  stranger.addComponent<engine::Rigidbody>().useGravity = false;
  run(2);
  EXPECT_TRUE(probe.journal.empty());

  run(20);  // 10 units per second reaches z = 2 well within these frames
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"PlayerEnteredMeta", "LevelWon"}));
  EXPECT_FALSE(pc.canMove);
  EXPECT_FALSE(controllerOn(pc));
  run(1);
  EXPECT_EQ(state(pc), "Victory");
}

TEST_F(RunEndTest, ADeathAfterTheFinishStillPlaysAndFailsTheLevel) {
  auto& pc = startedPlayer();
  // Both channels are published before a frame runs, so the finish and death triggers are pending
  // together. Winning does not stop the player from handling a later death, which is why the
  // journal holds both LevelWon and LevelFailed.
  GameAction::PlayerEnteredMeta.publish();
  GameAction::PlayerDied.publish(EnemyType::TROLL);
  run(2);  // one transition per frame: the finish pose first, then the death trigger still set
  EXPECT_EQ(state(pc), "TrollDeath");
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"PlayerEnteredMeta", "LevelWon", "PlayerDied", "LevelFailed"}));
}

TEST_F(RunEndTest, ADestroyedPlayerNoLongerHearsTheChannels) {
  auto& pc = startedPlayer();
  // From here on pc must not be used, since its object is being destroyed. The channels outlive
  // the player, so a subscription left behind would still react to the publishes below and show up
  // in the probe's counts.
  world.destroy(pc.object());
  run(1);
  GameAction::PlayerDied.publish(EnemyType::TROLL);
  GameAction::PlayerEnteredMeta.publish();
  EXPECT_EQ(probe.count("LevelFailed") + probe.count("LevelWon"), 0);
}

}  // namespace
}  // namespace player_test
