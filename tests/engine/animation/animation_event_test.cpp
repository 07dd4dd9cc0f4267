// Resolving clip events against the object's operations, their arguments, failures, and IK.
#include "animation_test_support.h"

#include "engine/core/reflect_json.h"

#include <gtest/gtest.h>

namespace {

using animation_test::Aimer;
using animation_test::EventSink;
using animation_test::Marker;
using engine::Animator;
using engine::AvatarIKGoal;

// Checks how an animator turns clip events into calls on its object's components, and what happens
// when names, arguments or asset data are wrong. The fixture supplies the world, spawn() and
// run(); a test steps time and then reads counters on the helper components or the captured log.
// The scene-based tests add a loaded scene on top, while the two controller tests at the end
// create what they need themselves. A log capture is set up before the spawn or load whose
// messages it should collect.
struct AnimationEventTest : ::testing::Test, animation_test::Fixture {};

TEST_F(AnimationEventTest, AnOperationNoComponentHasIsReportedOnceWhenTheAnimatorStarts) {
  engine::LogCapture log;
  Animator& a = spawn("Animators/Typo", "Ogre");
  world.step(0.1f);
  const auto warnings = log.texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "ANIMATION: object 'Ogre', controller 'Animators/Typo': no component has the operation 'CastMeleAtack' "
            "that a clip event calls");
  // With the first step this makes 20 steps of 0.1 s, or 2 s, in which the valid event fires
  // twice. The log must still hold its single line, so the bad name is not reported again on later
  // plays.
  run(19, 0.1f);  // the bad events pass silently, the good one still plays
  EXPECT_EQ(sink(a).melee, 2);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(AnimationEventTest, AFailingEventIsLoggedAndOneThatDestroysItsObjectEndsTheFrame) {
  engine::LogCapture log;
  std::vector<std::string> journal;
  sink(spawn("Animators/Volatile", "Bomb")).journal = &journal;
  // The failure is logged with its component and object, and "after" is recorded in the same step,
  // so one failing event does not end the update.
  world.step(0.5f);
  EXPECT_EQ(log.count("EventSink on 'Bomb': kaboom"), 1);
  EXPECT_EQ(journal, std::vector<std::string>{"after"});
  // These 1.5 s reach the event that destroys the object; the steps must get through with the
  // animator gone.
  run(3, 0.5f);
  EXPECT_EQ(world.findObject("Bomb"), nullptr);
}

struct SceneEventTest : AnimationEventTest {
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the two pointers below are not
    // used when the scene did not load.
    ASSERT_TRUE(world.loadScene("Scenes/Troll"));
    mage = world.findObject("Mage");
    troll = world.findObject("Troll");
  }
  engine::Object* mage = nullptr;
  engine::Object* troll = nullptr;
};

TEST_F(SceneEventTest, EventArgumentsNameObjectsBelowTheAnimator) {
  world.step(0.25f);
  // The event's argument names an object two levels below the animator, and the single flash shows
  // that the name was resolved to this Marker.
  auto* sparks = mage->findChild("Hand")->findChild("Sparks")->getComponent<Marker>();
  EXPECT_EQ(sparks->flashes, 1);
}

TEST_F(SceneEventTest, TheIKPassRunsOnControllersThatAskForItAndStoresTheGoals) {
  // The pass runs once per step, so three steps give three calls. The troll's controller does not
  // ask for it and its counter stays at 0.
  run(3, 0.1f);
  auto* aimer = mage->getComponent<Aimer>();
  EXPECT_EQ(aimer->calls, 3);
  EXPECT_EQ(aimer->lastLayer, 0);
  EXPECT_EQ(troll->getComponent<EventSink>()->ikCalls, 0);

  const auto& hand = mage->getComponent<Animator>()->ikGoal(AvatarIKGoal::LeftHand);
  EXPECT_EQ(hand.position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(hand.positionWeight, 1.0f);
  EXPECT_EQ(hand.rotationWeight, 1.0f);
  // glm takes w first, so this is w = 0 and y = 1, a half turn about the y axis.
  EXPECT_EQ(hand.rotation, glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
  // A goal that was not set keeps weight 0, so writing the left hand does not spill over into the
  // other goals.
  const auto& foot = mage->getComponent<Animator>()->ikGoal(AvatarIKGoal::RightFoot);
  EXPECT_EQ(foot.positionWeight, 0.0f);
}

TEST_F(SceneEventTest, ADisabledAnimatorGetsNoIKPass) {
  world.step(0.1f);
  // Disabled after one step, so the count must stay at 1 through the three that follow.
  mage->getComponent<Animator>()->setEnabled(false);
  run(3, 0.1f);
  EXPECT_EQ(mage->getComponent<Aimer>()->calls, 1);
}

TEST(AnimatorController, BadEntriesAreReportedAndLeftOutWhileTheRestWorks) {
  animation_test::Fixture f;
  engine::LogCapture log;
  // Loading still returns a controller: faulty entries are reported one by one and dropped, and
  // the asset is not rejected.
  auto controller = f.world.assets().load<engine::AnimatorController>("Animators/Broken");
  ASSERT_NE(controller, nullptr);
  for (const char* text : {
           "ANIMATION: Animators/Broken: no default state 'Missing'; 'A' is used",
           "state 'A': event 'Late' at 3.000000 s lies outside the clip; it is left out",
           "state 'B': a looping clip needs a length above 0; it plays once",
           "transition 'A' -> 'Nowhere': no state 'Nowhere'",
           "transition 'A' -> 'B': no parameter 'gone'",
           "transition 'A' -> 'B': needs a condition or an exit time",
       })
    EXPECT_EQ(log.count(text), 1) << text;

  Animator& a = f.spawn("Animators/Broken");
  // The missing default falls back to 'A', and the trigger then takes the one sound transition to
  // 'B'.
  a.setTrigger("go");
  f.world.step(0.1f);
  EXPECT_EQ(a.currentStateName(), "B");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);  // a zero-length clip is over at once
}

TEST(AnimatorController, AMalformedEventNamesTheFieldAndTheAssetIsStillUsable) {
  animation_test::Fixture f;
  engine::LogCapture log;
  engine::LoadContext ctx;
  engine::AnimationEvent event;
  ctx.at.file = "Animators/Hand-made";
  ctx.at.field = "states.events";
  // The misspelt "opp" counts twice, as an unknown key and as a missing "op", and the text in
  // "time" gives a third message. Loading therefore goes on after the first fault, and the key is
  // appended to the field path set above.
  EXPECT_FALSE(
      engine::Codec<engine::AnimationEvent>::load(engine::Json::parse(R"({"time": "soon", "opp": 1})"), event, ctx));
  EXPECT_EQ(log.count("field 'states.events.opp': unknown key of an animation event"), 1);
  EXPECT_EQ(log.count("field 'states.events.time': expected a number"), 1);
  EXPECT_EQ(log.count("field 'states.events.op': an animation event needs an operation name"), 1);
}

}  // namespace
