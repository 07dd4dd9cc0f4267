// Animator parameters, transitions and clip events as the game relies on them.
#include "animation_test_support.h"

#include <gtest/gtest.h>

namespace {

using animation_test::EventSink;
using engine::Animator;

// Plays shared controllers in a stepped world and checks which state the animator is in, how far
// its clip has run and which events reached the sink. A test spawns an object, sets triggers or
// bools, then steps the world; the step takes transitions, advances the clip and calls the sink's
// operations by name. GoogleTest builds a new fixture, and so a new world, for each test. The
// expected numbers depend on clip lengths and event times in the controllers' data, so changing
// that data changes them.
struct AnimatorTest : ::testing::Test, animation_test::Fixture {};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithBoolsAtTheirDefaults) {
  Animator& a = spawn("Animators/Enemy");
  world.step(0.5f);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_FALSE(a.getBool("casting"));
  world.step(1.0f);
  // 0.5 s and 1.0 s of a one-second clip add up to 1.5, since the time is not wrapped back into 0
  // to 1.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 1.5f);  // a looping clip counts its cycles
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
  Animator& a = spawn("Animators/Enemy");
  world.step(0.25f);
  a.setTrigger("attack");
  a.setTrigger("attack");  // setting it twice is still one attack
  world.step(0.25f);
  EXPECT_EQ(a.currentStateName(), "Attack");
  // One step of 0.25 s has already played, so four more bring the one-second clip to 1.25 s, past
  // its end.
  run(4, 0.25f);  // the clip reaches its end, the exit-time transition goes back
  EXPECT_EQ(a.currentStateName(), "Idle");
  // Two more seconds in Idle would show a second attack if the doubled trigger had been counted
  // rather than held as a flag.
  run(8, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(sink(a).melee, 1);
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesWaitsUntilOneDoesOrItIsReset) {
  Animator& a = spawn("Animators/Enemy");
  a.setBool("casting", true);
  world.step(0.25f);
  ASSERT_EQ(a.currentStateName(), "Cast");
  a.setTrigger("attack");  // Cast has no use for it
  run(2, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Cast");
  a.setBool("casting", false);
  // Two frames leave room for both moves, Cast to Idle and Idle to Attack.
  run(2, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Attack");  // Idle took the waiting trigger

  Animator& b = spawn("Animators/Enemy", "Other");
  b.setBool("casting", true);
  world.step(0.25f);
  b.setTrigger("attack");
  // The reset comes before casting ends, so Idle finds no trigger waiting when it is reached.
  b.resetTrigger("attack");
  b.setBool("casting", false);
  run(3, 0.25f);
  EXPECT_EQ(b.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndDoNotRestartTheirOwnState) {
  Animator& a = spawn("Animators/Enemy");
  // Both triggers wait when the step begins, and the any-state transition to Death is preferred to
  // Idle's own to Attack.
  a.setTrigger("attack");
  a.setTrigger("death");
  world.step(0.25f);
  EXPECT_EQ(a.currentStateName(), "Death");
  run(3, 0.25f);
  a.setTrigger("death");  // a second killing blow while dying
  world.step(0.25f);
  // Five steps of 0.25 s make 1.25 s of a two-second clip, 0.625. A restart by the second trigger
  // would give 0.125.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.625f);
  run(10, 0.5f);
  EXPECT_EQ(sink(a).notes, std::vector<std::string>{"dead"});  // the clip-end event, once
}

TEST_F(AnimatorTest, EventsFireExactlyOnceWhateverTheFrameLength) {
  for (float dt : {0.1f, 0.25f, 0.3f, 0.5f, 1.0f, 3.0f}) {
    Animator& a = spawn("Animators/Enemy");
    a.setTrigger("attack");
    // About six seconds pass whatever the step: 24 frames at 0.25 s but two at 3 s, where a single
    // frame spans the whole attack.
    run(static_cast<int>(6.0f / dt), dt);
    EXPECT_EQ(sink(a).melee, 1) << dt;
    EXPECT_EQ(sink(a).notes, std::vector<std::string>{"swing"}) << dt;  // the event at the clip's start
    // Without this the earlier trolls would go on being stepped beside the next one.
    world.destroy(a.object());
  }
}

TEST_F(AnimatorTest, LoopingClipsFireOncePerCycleAlsoWhenAFrameSpansSeveral) {
  Animator& small = spawn("Animators/Enemy", "Small");
  small.setBool("casting", true);
  run(8, 0.125f);  // 1 s of a 0.5 s loop: its start, 0.5 and 1.0
  EXPECT_EQ(sink(small).notes.size(), 3u);

  Animator& big = spawn("Animators/Enemy", "Big");
  big.setBool("casting", true);
  world.step(1.25f);
  EXPECT_EQ(sink(big).notes.size(), 3u);

  Animator& combo = spawn("Animators/Combo", "Combo");
  world.step(2.5f);
  // Two and a half cycles hold three of "a" and two of "b", in time order rather than grouped by
  // event.
  EXPECT_EQ(sink(combo).notes, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
  world.step(0.5f);
  EXPECT_EQ(sink(combo).notes.back(), "b");
  EXPECT_EQ(sink(combo).notes.size(), 6u);
}

TEST_F(AnimatorTest, AHugeFrameFiresOnlyItsLastCycles) {
  Animator& a = spawn("Animators/Combo");
  world.step(1000.0f);
  // 1000 cycles passed; the events of at most the last 64 fire (two per cycle).
  EXPECT_GE(sink(a).notes.size(), 126u);
  // 64 cycles of two events give 128; the lower bound of 126 allows for one cycle less.
  EXPECT_LE(sink(a).notes.size(), 128u);
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
  Animator& a = spawn("Animators/Enemy");
  a.speed = 2.0f;
  a.setTrigger("attack");
  world.step(0.25f);
  // 0.25 s at double speed is half of the one-second clip.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  EXPECT_EQ(sink(a).melee, 1);
  a.speed = -1.0f;  // never backwards: treated as stopped
  world.step(0.25f);
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherMovesNorFires) {
  Animator& a = spawn("Animators/Enemy");
  world.step(0.25f);
  a.setEnabled(false);
  a.setTrigger("attack");
  run(8, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Idle");
  // The two seconds spent disabled are not caught up later; the time stays at the 0.25 reached
  // before.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.25f);
  EXPECT_EQ(sink(a).melee, 0);
  a.setEnabled(true);
  run(2, 0.25f);
  // The trigger set while disabled was kept, and is taken once the animator runs again.
  EXPECT_EQ(a.currentStateName(), "Attack");
  EXPECT_EQ(sink(a).melee, 1);

  a.object().setActive(false);  // an inactive object counts as disabled too
  a.setTrigger("death");
  run(4, 0.25f);
  EXPECT_EQ(a.currentStateName(), "Attack");
}

TEST_F(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
  Animator& a = spawn("Animators/Enemy");
  engine::LogCapture log;
  a.setTrigger("atack");
  a.setTrigger("atack");
  a.setBool("attack", true);
  // An unknown bool reads as false, and reading it warns just as setting does.
  EXPECT_FALSE(a.getBool("flying"));
  world.step(0.25f);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_EQ(log.count("ANIMATION: Animator on 'Troll' (controller 'Animators/Enemy'): no trigger parameter 'atack'"),
            1);
  EXPECT_EQ(log.count("parameter 'attack' is a trigger, not a bool"), 1);
  EXPECT_EQ(log.count("no bool parameter 'flying'"), 1);

  // With no controller the warning has no controller name to give, stepping does nothing and the
  // state name is empty.
  auto& bare = world.createObject("Bare").addComponent<Animator>();
  bare.setTrigger("attack");
  world.step(0.25f);
  EXPECT_EQ(log.count("ANIMATION: Animator on 'Bare': has no controller; parameter 'attack' is ignored"), 1);
  EXPECT_EQ(bare.currentStateName(), "");
}

TEST_F(AnimatorTest, SwappingTheControllerStartsItsDefaultState) {
  Animator& a = spawn("Animators/Enemy");
  a.setTrigger("attack");
  world.step(0.25f);
  a.controller = world.assets().load<engine::AnimatorController>("Animators/Combo");
  world.step(0.25f);
  EXPECT_EQ(a.currentStateName(), "Combo");
  // The sink belongs to the object, not the controller, so "swing" from the old controller stays
  // ahead of the new one's "a".
  EXPECT_EQ(sink(a).notes, (std::vector<std::string>{"swing", "a"}));
}

TEST_F(AnimatorTest, TriggersCanBeSetByNameFromEditorBoundEvents) {
  Animator& a = spawn("Animators/Enemy");
  engine::LoadContext ctx;
  // Binding fixes the argument now and gives a call that takes the component later; it may come
  // back empty, hence the check before it is used.
  auto call = a.type().op("SetTrigger")->bind("attack", ctx);
  ASSERT_TRUE(call.has_value());
  (*call)(&a);
  world.step(0.25f);
  EXPECT_EQ(a.currentStateName(), "Attack");
}

}  // namespace
