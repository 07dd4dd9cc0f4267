// The configured tween as authored in a scene: auto play, restart and play, completion events.
#include "engine/tween/tween_animation.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/type_registry.h"
#include "engine/tween/register_tween_types.h"
#include "engine/tween/tween_service.h"

#include "tween_test_support.h"

#include <gtest/gtest.h>

namespace {

using tween_test::run;

// The scene's completion event calls Count by its registered name, so count tells how often the
// tween on the same object completed.
class TestCounter : public engine::Component {
 public:
  int count = 0;
  void Count() { ++count; }
  static void reflect(engine::Fields<TestCounter>& f) { f.op("Count", &TestCounter::Count); }
};

// The scene creates its components by registered type name, so the constructor registers the types
// and SetUp loads the scene after it. Building the world earlier, as a member, is fine because it
// is still empty then.
struct TweenAnimationTest : ::testing::Test {
  TweenAnimationTest() {
    engine::registerTweenTypes();
    engine::types().component<tween_test::Fader>("TestFader");
    engine::types().component<TestCounter>("TestCounter");
  }
  void SetUp() override {
    // A fatal assertion returns from its function, which a constructor does not allow; failing
    // here in SetUp also keeps the test body from using null pointers.
    ASSERT_TRUE(world.loadScene("Scenes/BadSpell"));
    icon = world.findObject("SpellIcon");
    ASSERT_NE(icon, nullptr);
    shake = icon->getComponent<engine::TweenAnimation>();
    counter = icon->getComponent<TestCounter>();
  }
  float iconScale() const { return icon->transform().localScale().x; }

  engine::World world{TWEEN_TEST_DATA_DIR};
  engine::Object* icon = nullptr;
  engine::TweenAnimation* shake = nullptr;
  TestCounter* counter = nullptr;
};

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForPlay) {
  run(world, 5, 0.1f);
  EXPECT_EQ(iconScale(), 1.0f);
  shake->doPlay();
  world.step(0.1f);
  // The scale climbs from 1 to 1.5 in 0.2 s, so a step of 0.1 s reaches 1.25.
  EXPECT_NEAR(iconScale(), 1.25f, 1e-5f);
}

TEST_F(TweenAnimationTest, RestartThenPlayReplaysFromTheBeginningEveryTime) {
  // One play lasts four steps, two up and two back. The second round starts from a completed
  // tween, which play alone would not have to rewind.
  for (int round = 1; round <= 2; ++round) {
    shake->doRestart();
    shake->doPlay();
    run(world, 2, 0.1f);
    EXPECT_NEAR(iconScale(), 1.5f, 1e-5f) << round;  // the peak of the yoyo
    run(world, 2, 0.1f);
    EXPECT_EQ(iconScale(), 1.0f) << round;  // back exactly where it began
    EXPECT_EQ(counter->count, round);
    run(world, 3, 0.1f);
    EXPECT_EQ(counter->count, round);  // completion ran once per play
  }
}

TEST_F(TweenAnimationTest, RestartMidWayRewindsToTheStartValue) {
  shake->doPlay();
  world.step(0.1f);
  ASSERT_GT(iconScale(), 1.0f);
  shake->doRestart();
  // The rewind takes effect inside doRestart, before any step.
  EXPECT_EQ(iconScale(), 1.0f);
  // No doPlay follows: the restarted tween runs on by itself for its 0.4 s. The interrupted play
  // adds no completion, so the count is 1.
  run(world, 4, 0.1f);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(TweenAnimationTest, OperationsAreReachableByName) {
  engine::LoadContext ctx;
  // These are the registered operation names, spelled differently from the C++ methods. bind()
  // gives a callable that takes the component, here without an argument.
  for (const char* name : {"DORestart", "DOPlay"}) {
    const engine::OpInfo* op = shake->type().op(name);
    ASSERT_NE(op, nullptr) << name;
    auto bound = op->bind(nullptr, ctx);
    ASSERT_TRUE(bound.has_value());
    (*bound)(shake);
  }
  run(world, 4, 0.1f);
  EXPECT_EQ(counter->count, 1);
}

TEST_F(TweenAnimationTest, AutoPlayFadesTheObjectsAlphaTargetAfterItsDelay) {
  auto* fader = world.findObject("Panel")->getComponent<tween_test::Fader>();
  // The first step falls within the delay and leaves the alpha at 1; the second carries the fade
  // all the way to its end value.
  world.step(0.1f);
  EXPECT_EQ(fader->value, 1.0f);
  world.step(0.1f);
  EXPECT_EQ(fader->value, 0.25f);
}

TEST_F(TweenAnimationTest, AFadeWithNothingToFadeIsReportedOnce) {
  // The fixture's world is loaded before the test body begins, so a second world is loaded with
  // the log capture already in place.
  engine::World other{TWEEN_TEST_DATA_DIR};
  engine::LogCapture log;
  ASSERT_TRUE(other.loadScene("Scenes/BadSpell"));
  run(other, 3, 0.1f);
  // Another attempt at the same impossible fade must not add a second report.
  other.findObject("Plain")->getComponent<engine::TweenAnimation>()->doRestart();
  EXPECT_EQ(log.count("TWEEN: TweenAnimation on 'Plain' fades, but the object has no fadeable component"), 1);
}

TEST_F(TweenAnimationTest, DestroyingTheObjectEndsItWithoutCompletion) {
  shake->doPlay();
  world.step(0.1f);
  // From here on icon, shake and counter point at destroyed things, so the rest of the test looks
  // only at the log and the service.
  world.destroy(*icon);
  engine::LogCapture log;
  run(world, 6, 0.1f);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(world.service<engine::TweenService>().runningCount(), 0u);
}

// Built in code: a failed cast's icon shakes on its own object while a joined tint flashes it.
struct TypesRegistered {
  TypesRegistered() {
    engine::registerTweenTypes();
    engine::types().component<tween_test::Tinter>("TestTinter");
  }
};

struct JoinedAnimationTest : ::testing::Test {
  // The shake lasts 1 s and swings up to 10 units along x; the flash takes 0.25 s to red and, as a
  // yoyo of two loops, 0.25 s back. Linear eases keep the expected values easy to work out, and
  // without auto play nothing moves before Replay.
  JoinedAnimationTest() {
    icon.transform().setLocalPosition({5.0f, 2.0f, 0.0f});
    shake.animationType = engine::TweenAnimationType::Shake;
    shake.endValue = {10.0f, 0.0f, 0.0f};
    shake.vibrato = 2;
    shake.duration = 1.0f;
    shake.ease = engine::Ease::Linear;
    shake.autoPlay = false;
    flash.animationType = engine::TweenAnimationType::Color;
    flash.endColor = {1.0f, 0.0f, 0.0f, 1.0f};
    flash.duration = 0.25f;
    flash.ease = engine::Ease::Linear;
    flash.loops = 2;
    flash.loopType = engine::LoopType::Yoyo;
    flash.autoPlay = false;
    // Joins the flash to the shake: the tests only ever start the shake, and the tint has to
    // follow.
    shake.playWith = {flash.ref<engine::TweenAnimation>()};
  }
  void Replay() {
    shake.doRestart();
    shake.doPlay();
  }

  // Members are built in the order they are declared. The types must be registered before the
  // addComponent calls in the initialisers below, and the world must exist before the objects made
  // in it.
  TypesRegistered registered;
  engine::World world{TWEEN_TEST_DATA_DIR};
  engine::Object& icon = world.createObject("Icon");
  tween_test::Tinter& tint = icon.addComponent<tween_test::Tinter>();
  engine::TweenAnimation& shake = icon.addComponent<engine::TweenAnimation>();
  engine::TweenAnimation& flash = icon.addComponent<engine::TweenAnimation>();
};

TEST_F(JoinedAnimationTest, AShakeSwingsAboutTheRestingPlaceDyingOutAndEndsExactlyThere) {
  // A step of no time lets the new components get going while the clock still reads 0, which the
  // sample times below count from.
  world.step(0.0f);
  Replay();
  struct Sample {
    float at, x;
  };
  // Two swings in a second: peaks at an eighth and three eighths, scaled by what is left.
  for (const Sample s : {Sample{0.125f, 5.0f + 10.0f * 0.875f}, Sample{0.375f, 5.0f - 10.0f * 0.625f},
                         Sample{0.625f, 5.0f + 10.0f * 0.375f}}) {
    while (world.clock().time < s.at - 1e-4) world.step(0.125f);
    // The expected places are 13.75, -1.25 and 8.75: each swing goes to the other side of 5 and is
    // weaker than the one before.
    EXPECT_NEAR(icon.transform().localPosition().x, s.x, 1e-3f) << s.at;
    EXPECT_EQ(icon.transform().localPosition().y, 2.0f) << s.at;
  }
  // Four more steps lead from 0.625 s to 1.125 s, past the end, where the resting place must be
  // restored exactly and not just approached.
  run(world, 4, 0.125f);
  EXPECT_EQ(icon.transform().localPosition(), glm::vec3(5.0f, 2.0f, 0.0f));
}

TEST_F(JoinedAnimationTest, TheJoinedTintPlaysWithItReachesRedAndComesBackEveryTime) {
  world.step(0.0f);
  for (int round = 1; round <= 2; ++round) {
    Replay();
    run(world, 1, 0.25f);
    // White turns to red by losing green while red stays at 1, so after 0.25 s green is gone.
    EXPECT_NEAR(tint.value.g, 0.0f, 1e-5f) << round;
    EXPECT_EQ(tint.value.r, 1.0f) << round;
    run(world, 1, 0.25f);
    EXPECT_EQ(tint.value, glm::vec4(1.0f)) << round;
    EXPECT_NE(icon.transform().localPosition(), glm::vec3(5.0f, 2.0f, 0.0f)) << round;  // the shake goes on
    // Brings the round to 1.25 s, past the end of the shake, so that the next round starts from
    // rest.
    run(world, 3, 0.25f);
    EXPECT_EQ(icon.transform().localPosition(), glm::vec3(5.0f, 2.0f, 0.0f)) << round;
  }
}

TEST_F(JoinedAnimationTest, ATintWithNothingToTintIsReported) {
  engine::LogCapture log;
  engine::Object& plain = world.createObject("Plain");
  auto& tinting = plain.addComponent<engine::TweenAnimation>();
  tinting.animationType = engine::TweenAnimationType::Color;
  // The report comes from the restart itself; the world is never stepped here.
  tinting.doRestart();
  EXPECT_EQ(log.count("TWEEN: TweenAnimation on 'Plain' tints, but the object has no colour component"), 1);
}

}  // namespace
