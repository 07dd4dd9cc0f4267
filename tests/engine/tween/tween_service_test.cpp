// The tween service: exact end values, eases in flight, completion, stopping, owners, speed,
// delays, loops and the game clock (or the host's).
#include "engine/tween/tween_service.h"

#include "tween_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Ease;
using engine::LoopType;
using tween_test::run;

// The tweens made by valueTo write to value and completions through this, and gtest builds a new
// fixture for each test, so both start at 0 every time.
struct TweenServiceTest : ::testing::Test {
  engine::World world;
  engine::TweenService& tweens = world.service<engine::TweenService>();
  float value = 0.0f;
  int completions = 0;

  // Returns the handle so that a test can chain further settings. The counting action is already
  // attached, and a later onComplete adds to it instead of replacing it.
  engine::TweenHandle valueTo(float end, float duration) {
    return tweens.to([this] { return value; }, [this](float v) { value = v; }, end, duration).onComplete([this] {
      ++completions;
    });
  }
};

TEST_F(TweenServiceTest, EndsExactlyOnTheTargetAndCompletesOnce) {
  // 0.1 s frames sum to a hair under 0.3 in floating point; the tween still ends on frame 3.
  valueTo(0.7f, 0.3f).setEase(Ease::OutSine);
  run(world, 2, 0.1f);
  EXPECT_LT(value, 0.7f);
  EXPECT_EQ(completions, 0);
  run(world, 1, 0.1f);
  // Compared without tolerance: the last update has to write the target itself, not a value
  // computed close to it.
  EXPECT_EQ(value, 0.7f);
  EXPECT_EQ(completions, 1);
  value = 5.0f;  // a finished tween writes nothing more
  run(world, 5, 0.1f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(completions, 1);
  // A finished tween is no longer counted as running by the service.
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenServiceTest, FollowsItsEaseAndDefaultsToOutQuad) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  for (const Case c :
       {Case{Ease::Linear, 5.0f}, Case{Ease::OutQuad, 7.5f}, Case{Ease::Unset, 7.5f}, Case{Ease::InQuad, 2.5f}}) {
    // Halfway to 10, Linear gives 5, OutQuad 10 * (1 - 0.5 * 0.5) = 7.5 and InQuad 10 * 0.5 * 0.5
    // = 2.5.
    value = 0.0f;
    auto h = valueTo(10.0f, 1.0f);
    // For Unset the call is left out, so that case shows the default ease.
    if (c.ease != Ease::Unset) h.setEase(c.ease);
    run(world, 1, 0.5f);
    EXPECT_NEAR(value, c.atHalf, 1e-5f) << enumNames(c.ease)[static_cast<int>(c.ease)];
    // A tween left half done would go on writing value during the next case.
    h.stop();
  }
}

TEST_F(TweenServiceTest, ZeroDurationCompletesOnItsFirstUpdate) {
  engine::Object& o = world.createObject("Barrier");
  o.transform().setLocalScale(glm::vec3(2.0f));
  // With no duration there is no progress to work out: the first step, however short, writes the
  // end value and completes.
  tweens.scale(o.transform(), glm::vec3(0.0f), 0.0f).onComplete([this] { ++completions; });
  world.step(0.02f);
  EXPECT_EQ(o.transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, AStoppedTweenStaysWhereItIsAndNeverCompletes) {
  auto h = valueTo(1.0f, 1.0f).setEase(Ease::Linear);
  run(world, 1, 0.25f);
  h.stop();
  EXPECT_FALSE(h.active());
  run(world, 10, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(completions, 0);
  h.restart();  // a stopped tween cannot come back
  // The handle may still be used after stop(), but restart() through it has no effect.
  run(world, 10, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenServiceTest, DestroyingTheOwnerEndsTheTweenSilently) {
  // Three ways for a tween to get an owner: the object of the transform it scales, the component
  // it fades, and one named by setOwner for a tween made from plain functions.
  engine::Object& fireball = world.createObject("Fireball");
  tweens.scale(fireball.transform(), glm::vec3(0.0f), 1.0f).onComplete([this] { ++completions; });
  engine::Object& panel = world.createObject("Panel");
  auto& fader = panel.addComponent<tween_test::Fader>();
  tweens.fade(fader, 0.0f, 1.0f).onComplete([this] { ++completions; });
  engine::Object& holder = world.createObject("Holder");
  valueTo(1.0f, 1.0f).setOwner(holder);
  run(world, 1, 0.25f);
  const float valueBefore = value;
  world.destroy(fireball);
  // Only the component is destroyed; its object lives on, and the fade must end all the same.
  world.destroy(fader);
  world.destroy(holder);
  engine::LogCapture log;
  // Two more seconds, far beyond the 0.75 s the tweens had left, so a survivor would have
  // completed by now.
  run(world, 8, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, valueBefore);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(tweens.runningCount(), 0u);
}

TEST_F(TweenServiceTest, SpeedBasedDurationIsDistanceOverSpeed) {
  engine::Object& hand = world.createObject("Hand");
  // The distance from (3, 4, 0) to the origin is 5, so a speed of 10 takes 0.5 s.
  hand.transform().setLocalPosition({3.0f, 4.0f, 0.0f});
  auto h = tweens.localMove(hand.transform(), glm::vec3(0.0f), 10.0f)
               .setSpeedBased()
               .setEase(Ease::Linear)
               .onComplete([this] { ++completions; });
  world.step(0.25f);
  // Read after a step, because the distance depends on where the hand is when the tween starts.
  // The third argument of localMove is a speed here, not a duration.
  EXPECT_FLOAT_EQ(h.duration(), 0.5f);
  EXPECT_NEAR(hand.transform().localPosition().x, 1.5f, 1e-5f);
  EXPECT_NEAR(hand.transform().localPosition().y, 2.0f, 1e-5f);
  world.step(0.25f);
  EXPECT_EQ(hand.transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, ANonPositiveSpeedJumpsToTheEndWithAWarning) {
  engine::LogCapture log;
  engine::Object& hand = world.createObject("Hand");
  hand.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
  // Distance divided by a speed of 0 gives no usable duration, so the tween goes straight to its
  // end and still completes.
  tweens.localMove(hand.transform(), glm::vec3(0.0f), 0.0f).setSpeedBased().onComplete([this] { ++completions; });
  world.step(0.02f);
  EXPECT_EQ(hand.transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.count("TWEEN: tween on 'Hand': speed must be above 0"), 1);
}

TEST_F(TweenServiceTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  valueTo(10.0f, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
  run(world, 1, 0.25f);
  EXPECT_EQ(value, 0.0f);
  value = 6.0f;         // changed during the delay: the tween starts from here
  run(world, 1, 0.5f);  // 0.25 s past the delay
  // The 0.5 s step spends 0.25 s on the rest of the delay and 0.25 s on the tween: 6 + (10 - 6) *
  // 0.25 = 7. Starting from the old value 0 would give 2.5.
  EXPECT_NEAR(value, 7.0f, 1e-5f);
}

TEST_F(TweenServiceTest, LoopsEndOnTheRightValue) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  for (const Case c :
       {Case{2, LoopType::Yoyo, 0.0f}, Case{3, LoopType::Yoyo, 8.0f}, Case{3, LoopType::Restart, 8.0f}}) {
    value = 0.0f;
    completions = 0;
    valueTo(8.0f, 0.2f).setLoops(c.loops, c.type).setEase(Ease::Linear);
    // Each loop takes two frames, so three loops take six. Stopping one frame short shows that the
    // ends of the earlier loops do not count as completion.
    run(world, c.loops * 2 - 1, 0.1f);
    EXPECT_EQ(completions, 0) << c.loops;
    world.step(0.1f);
    // An even number of yoyo loops ends back at 0, an odd number at 8; Restart ends at 8 whatever
    // the number.
    EXPECT_EQ(value, c.end) << c.loops;
    EXPECT_EQ(completions, 1) << c.loops;
  }
}

TEST_F(TweenServiceTest, YoyoComesBackAndInfiniteLoopsNeverComplete) {
  valueTo(8.0f, 1.0f).setLoops(-1, LoopType::Yoyo).setEase(Ease::Linear);
  run(world, 1, 1.25f);  // a quarter into the way back
  // A quarter of the way back from 8 to 0 is 6.
  EXPECT_NEAR(value, 6.0f, 1e-4f);
  run(world, 100, 1.0f);
  EXPECT_EQ(completions, 0);
  // A loop count of -1 has no end, so the tween stays in the service until something stops it.
  EXPECT_EQ(tweens.runningCount(), 1u);
}

TEST_F(TweenServiceTest, RunsOnTheScaledGameClock) {
  world.clock().timeScale = 0.5f;
  valueTo(1.0f, 1.0f);
  // At half speed three steps of 0.5 s make 0.75 s of game time; the fourth reaches the full
  // second.
  run(world, 3, 0.5f);
  EXPECT_EQ(completions, 0);
  world.step(0.5f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, AnUnscaledTweenRunsOnThroughAStoppedClock) {
  world.clock().timeScale = 0.0f;
  valueTo(1.0f, 1.0f).setEase(Ease::Linear).setUnscaled();
  float scaled = 0.0f;
  // An ordinary tween beside the unscaled one shows that the game clock really stands still.
  tweens.to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f);
  world.step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(scaled, 0.0f);
  world.step(0.5f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, PauseHoldsAndPlayResumes) {
  auto h = valueTo(1.0f, 1.0f).setEase(Ease::Linear);
  world.step(0.5f);
  h.pause();
  EXPECT_FALSE(h.playing());
  // The two seconds spent paused are not caught up on later: after play() the tween still needs
  // its remaining 0.5 s.
  run(world, 4, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  h.play();
  EXPECT_TRUE(h.playing());
  world.step(0.5f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, AFailingCompletionIsLoggedAndTheOthersStillRun) {
  engine::LogCapture log;
  valueTo(1.0f, 0.0f).onComplete([] { throw std::runtime_error("boom"); }).onComplete([this] { ++completions; });
  // The exception must not leave step(), nor keep the actions after it from running.
  world.step(0.02f);
  EXPECT_EQ(completions, 2);  // the one given by valueTo and the one after the failing action
  EXPECT_EQ(log.count("TWEEN: completion action of a tween on '(no owner)' failed: boom"), 1);
}

TEST_F(TweenServiceTest, ASetterThatThrowsStopsOnlyItsTween) {
  engine::LogCapture log;
  // Fails on its first update and is stopped there, so the second step adds no further log line,
  // and the healthy tween beside it completes at 0.5 s.
  tweens.to([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
  valueTo(1.0f, 0.5f);
  run(world, 2, 0.25f);
  EXPECT_EQ(log.count("TWEEN: tween on '(no owner)' stopped: gone"), 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, ACompletionCanChainTheNextTween) {
  // The fade panel's pattern: fade in, and when it completes start the fade out.
  engine::Object& panel = world.createObject("Panel");
  auto& fader = panel.addComponent<tween_test::Fader>();
  fader.value = 0.0f;
  // The completion starts a new tween while the service is still updating, so the service has to
  // accept additions in the middle of a step.
  tweens.fade(fader, 1.0f, 0.5f).onComplete([&] {
    tweens.fade(fader, 0.0f, 1.0f).onComplete([this] { ++completions; });
  });
  run(world, 5, 0.1f);
  // The fade out has begun by now but has not yet moved the alpha, which is why it is still
  // exactly 1.
  EXPECT_EQ(fader.value, 1.0f);
  run(world, 10, 0.1f);
  EXPECT_EQ(fader.value, 0.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenServiceTest, FadingSomethingThatIsNotAComponentIsRefused) {
  // Implements the alpha interface without being a component, so there is no owner whose
  // destruction could end the fade.
  struct Loose : engine::AlphaTarget {
    float a = 1.0f;
    float alpha() const override { return a; }
    void setAlpha(float v) override { a = v; }
  } loose;
  engine::LogCapture log;
  auto h = tweens.fade(loose, 0.0f, 0.1f);
  world.step(0.5f);
  // The refusal shows as an inactive handle and a log line; the caller gets no exception and the
  // alpha is untouched.
  EXPECT_FALSE(h.active());
  EXPECT_EQ(loose.a, 1.0f);
  EXPECT_EQ(log.count("TWEEN: fade needs an alpha target that is a component"), 1);
}

TEST_F(TweenServiceTest, MoveWorksInWorldSpaceUnderAParent) {
  engine::Object& parent = world.createObject("Parent");
  parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
  engine::Object& child = world.createObject("Child", &parent);
  tweens.move(child.transform(), glm::vec3(0.0f, 2.0f, 0.0f), 0.1f);
  world.step(0.1f);
  EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(child.transform().position().y, 2.0f, 1e-5f);
  // The parent stands at x = 10, so the world position 0 means a local x of -10. A tween that
  // wrote the target as a local position would leave the child at 10 in the world.
  EXPECT_NEAR(child.transform().localPosition().x, -10.0f, 1e-5f);
}

}  // namespace
