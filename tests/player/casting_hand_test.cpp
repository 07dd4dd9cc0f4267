// The input watchers' platform rules, the casting pose, and the visuals that follow the finger.
#include "player_fixture.h"

#include "engine/particles/particle_system.h"
#include "spellstride/player/CastingSpellParticle.h"
#include "spellstride/player/Hand.h"
#include "spellstride/player/HandMover.h"
#include "spellstride/player/IKBone.h"
#include "spellstride/player/PlayerAnimationEvents.h"
#include "spellstride/player/PlayerHandAnimation.h"

#include <deque>

namespace player_test {
namespace {

// A touch screen played frame by frame, with phases a scripted pointer cannot make (cancel).
struct TouchScript : engine::InputSource {
  struct Frame {
    int touches = 1;
    engine::TouchPhase phase = engine::TouchPhase::Stationary;
    glm::vec2 position{0.0f};
  };
  std::deque<Frame> frames;

  // Plays one queued frame per call. Once the queue is empty it reports zero touches in the Ended
  // phase, so a script may be shorter than the run that uses it.
  void sample(engine::InputState& s, std::int64_t) override {
    s.platform = engine::InputPlatform::Touch;
    // Cleared on each sample so that no mouse edge reaches the watchers; what they announce under
    // this source has to come from touchCount and touch0.
    s.pointerPressed = s.pointerReleased = false;
    const Frame f = frames.empty() ? Frame{0, engine::TouchPhase::Ended, {}} : frames.front();
    if (!frames.empty()) frames.pop_front();
    s.touchCount = f.touches;
    s.touch0 = {f.position, f.phase};
    s.pointerPosition = f.position;
    // A Canceled frame that still has a touch counts as held, since only zero touches or the Ended
    // phase clear the flag.
    s.pointerHeld = f.touches > 0 && f.phase != engine::TouchPhase::Ended;
  }
};

class CastingHandTest : public PlayFixture {
 protected:
  // Adds the watcher that turns raw input into the drawing events. It needs an animator with the
  // Player controller, because it drives the "casting" flag the tests read back.
  PlayerHandAnimation& handAnimation() {
    engine::Object& o = world.createObject("Character");
    auto& animator = o.addComponent<engine::Animator>();
    animator.controller = world.assets().load<engine::AnimatorController>("Animators/Player");
    auto& hand = o.addComponent<PlayerHandAnimation>();
    hand.Animator = animator.ref<engine::Animator>();
    return hand;
  }
  // playOnAwake is switched off so that a later isPlaying() can only be the result of the
  // component under test.
  engine::ParticleSystem& effect(const std::string& name, engine::Object* parent = nullptr) {
    auto& particles = world.createObject(name, parent).addComponent<engine::ParticleSystem>();
    particles.playOnAwake = false;
    return particles;
  }
  // Press and release are queued back to back but take effect in successive frames, so a caller
  // has to run two frames to see both the start and the end.
  void tap() {
    input.press({100.0f, 200.0f});
    input.release();
  }
};

TEST_F(CastingHandTest, DesktopMouseStartsAndEndsADrawingAndHoldsTheCastingPose) {
  auto& hand = handAnimation();
  input.press({100.0f, 200.0f});
  run(1);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"DrawingSpellStarted"}));
  EXPECT_TRUE(hand.Animator->getBool("casting"));
  input.moveTo({150.0f, 220.0f});
  run(3);
  input.release();
  run(1);
  // The three frames of movement add nothing to the journal. The release adds two entries in one
  // frame, the end first and then FinishDraw.
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"DrawingSpellStarted", "DrawingSpellEnded", "FinishDraw"}));
  EXPECT_FALSE(hand.Animator->getBool("casting"));
}

TEST_F(CastingHandTest, TouchRulesFollowTheFirstTouchAndACancelDoesNotEndTheDrawing) {
  handAnimation();
  TouchScript touches;
  using P = engine::TouchPhase;
  // Frames 1 to 4 are a touch that begins, moves and is canceled, once with the finger still
  // counted and once without. Frames 5 and 6 are a fresh touch that ends normally.
  touches.frames = {{1, P::Began}, {1, P::Moved}, {1, P::Canceled}, {0, P::Canceled}, {1, P::Began}, {1, P::Ended}};
  world.setInputSource(&touches);
  run(4);
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"DrawingSpellStarted"}));
  run(2);
  // Two starts stand in a row because the canceled drawing was never closed. Only the Ended phase
  // in frame 6 gives the end and its FinishDraw.
  EXPECT_EQ(probe.journal, (std::vector<std::string>{"DrawingSpellStarted", "DrawingSpellStarted", "DrawingSpellEnded",
                                                     "FinishDraw"}));
}

TEST_F(CastingHandTest, EachPlatformIgnoresTheOthersRules) {
  handAnimation();
  // A touch device: a mouse-style press without a touch announces nothing...
  world.input().platform = engine::InputPlatform::Touch;
  struct MouseOnly : engine::InputSource {
    int frame = 0;
    // Does not write platform, unlike TouchScript, so that the Touch value set on world.input()
    // just before is not replaced by this source.
    void sample(engine::InputState& s, std::int64_t) override {
      s.pointerPressed = frame == 0;
      s.pointerReleased = frame == 1;
      s.touchCount = 0;
      ++frame;
    }
  } mouse;
  world.setInputSource(&mouse);
  run(2);
  EXPECT_TRUE(probe.journal.empty());
  // ...and on desktop a touch in its began phase is no mouse press.
  world.input().platform = engine::InputPlatform::Desktop;
  TouchScript touches;
  touches.frames = {{1, engine::TouchPhase::Began}, {1, engine::TouchPhase::Ended}};
  // Wraps the touch script so that the same touches arrive labelled as desktop input. In its first
  // frame pointerHeld is true while pointerPressed is false, so the test also shows that a held
  // pointer without a press edge starts nothing on desktop.
  struct DesktopTouches : engine::InputSource {
    TouchScript& inner;
    explicit DesktopTouches(TouchScript& t) : inner(t) {}
    void sample(engine::InputState& s, std::int64_t f) override {
      inner.sample(s, f);
      // Has to come after the inner sample, which sets the platform to Touch on each call.
      s.platform = engine::InputPlatform::Desktop;
    }
  } desktop(touches);
  world.setInputSource(&desktop);
  run(2);
  EXPECT_TRUE(probe.journal.empty());
}

// HandMover and PlayerHandAnimation each watch the input on their own, so a single tap is
// announced once by each of them: two starts and two ends.
TEST_F(CastingHandTest, BothWatchersInOneSceneAnnounceTwiceAndFinishMoreThanOnce) {
  handAnimation();
  auto& mover = world.createObject("Mover").addComponent<HandMover>();
  mover.transformToMove = world.createObject("HandBone").ref();
  tap();
  run(2);
  EXPECT_EQ(probe.count("DrawingSpellStarted"), 2);
  EXPECT_EQ(probe.count("DrawingSpellEnded"), 2);
  // HandMover's own, then PlayerHandAnimation's for each of the two ends.
  EXPECT_EQ(probe.count("FinishDraw"), 3);
}

// Puts the bone under a parent, so the tests check its local position, the space HandMover works
// in. Both pointers refer to objects owned by the world, and startPos is set before the first
// frame runs.
class HandMoverTest : public CastingHandTest {
 protected:
  HandMoverTest() {
    bone = &world.createObject("HandBone", &world.createObject("Arm"));
    mover = &world.createObject("Mover").addComponent<HandMover>();
    mover->transformToMove = bone->ref();
    mover->startPos = {1.0f, 2.0f, 0.0f};
  }
  glm::vec3 local() const { return bone->transform().localPosition(); }

  engine::Object* bone = nullptr;
  HandMover* mover = nullptr;
};

// With the move ranges left at zero, even a pointer far from the bone cannot pull x or y off
// startPos. The depth has no such limit: at a gain of 10 / 60 = 1/6 it covers a sixth of the way
// to 0.3 in one frame, which is 0.05.
TEST_F(HandMoverTest, ZeroRangesKeepXAndYAtRestAndOnlyZApproachesItsTarget) {
  input.press({500.0f, 700.0f});
  run(1);
  EXPECT_FLOAT_EQ(local().x, 1.0f);
  EXPECT_FLOAT_EQ(local().y, 2.0f);
  EXPECT_NEAR(local().z, 0.3f * 10.0f * kDt, 1e-6f);  // k = moveSpeed × dt
}

TEST_F(HandMoverTest, FollowsThePointerInsideItsBoxAndJumpsWhenTheGainReachesOne) {
  mover->moveSpeed = 100.0f;  // k clamps to 1
  mover->inputXScaler = 0.01f;
  mover->inputYScaler = 0.01f;
  // The ranges are relative to startPos (1, 2), so the box spans 0 to 2 in x and 1 to 3 in y. The
  // scaled pointer is not offset by startPos: 150 × 0.01 gives 1.5 directly. Later 900 scales to 9
  // and is cut to 2, and -50 scales to -0.5 and is raised to 1.
  mover->xMoveRange = {-1.0f, 1.0f};
  mover->yMoveRange = {-1.0f, 1.0f};
  input.press({150.0f, 250.0f});  // (1.5, 2.5): inside
  run(1);
  EXPECT_NEAR(local().x, 1.5f, 1e-6f);
  EXPECT_NEAR(local().y, 2.5f, 1e-6f);
  EXPECT_FLOAT_EQ(local().z, 0.3f);
  input.moveTo({900.0f, -50.0f});  // clamped to the box's corner (2, 1)
  run(1);
  EXPECT_FLOAT_EQ(local().x, 2.0f);
  EXPECT_FLOAT_EQ(local().y, 1.0f);
}

TEST_F(HandMoverTest, GlidesHomeAtItsSpeedAndANewDrawingStopsTheReturnWhereItIs) {
  mover->moveSpeed = 100.0f;
  // The ranges are zero here, so the press moves the bone in z alone. That makes the way home
  // exactly 0.3 units, the distance the duration check below relies on.
  input.press({0.0f, 0.0f});
  run(1);
  ASSERT_FLOAT_EQ(local().z, 0.3f);
  input.release();
  run(1);
  ASSERT_TRUE(mover->moveToStartTween.active());
  EXPECT_NEAR(mover->moveToStartTween.duration(), 0.3f / 10.0f, 1e-5f);  // 0.3 units at 10 per second
  mover->moveToStartSpeed = 0.6f;                                        // a slow return to interrupt
  // The next frame takes the press, which stops the fast return and lifts the bone to 0.3 again.
  // The release is seen in the frame after that and starts a return of 0.3 / 0.6 = 0.5 seconds,
  // about 30 frames.
  input.press({0.0f, 0.0f});
  input.release();
  run(1);
  mover->moveSpeed = 0.0f;  // the new drawing holds still, so only the return could move it
  run(1);
  const glm::vec3 held = local();
  input.press({0.0f, 0.0f});
  // Five frames are far fewer than the slow return needs, so the tween can be inactive only
  // because the new press stopped it, not because it arrived.
  run(5);
  EXPECT_FALSE(mover->moveToStartTween.active());
  EXPECT_EQ(local(), held);
}

TEST_F(CastingHandTest, TheHandImageGrowsUnderTheFingerFollowsItAndShrinksWhereItLifted) {
  handAnimation();
  engine::Object& image = world.createObject("HandImage");
  auto& hand = world.createObject("HandUI").addComponent<Hand>();
  hand.HandRectTransform = image.ref();
  // The x and y parts are deliberately not zero: the positions expected below equal the pointer's
  // own x and y, so only the z part, 3, reaches the image.
  hand.OffsetOfHand = {40.0f, 50.0f, 3.0f};
  run(1);
  EXPECT_EQ(image.transform().localScale(), glm::vec3(0.0f));
  input.press({100.0f, 200.0f});
  run(1);
  EXPECT_EQ(image.transform().position(), glm::vec3(100.0f, 200.0f, 3.0f));
  input.moveTo({300.0f, 400.0f});
  // Twenty frames, a third of a second, are enough for the growth to finish, which is why the
  // scale is compared with exactly 1.
  run(20);
  EXPECT_EQ(image.transform().position(), glm::vec3(300.0f, 400.0f, 3.0f));
  EXPECT_EQ(image.transform().localScale(), glm::vec3(1.0f));
  input.release();
  run(1);
  // Moved only after the frame that saw the release. The image must shrink at (300, 400), where
  // the finger lifted, and not chase the pointer to (600, 600).
  input.moveTo({600.0f, 600.0f});
  run(20);
  EXPECT_FALSE(hand.IsHandMoving);
  EXPECT_EQ(image.transform().position(), glm::vec3(300.0f, 400.0f, 3.0f));
  EXPECT_EQ(image.transform().localScale(), glm::vec3(0.0f));
}

TEST_F(CastingHandTest, TheDrawingEffectSitsUnderTheFingerAndKeepsItsScreenPointAfterwards) {
  handAnimation();
  auto& mainCamera = topDownCamera();
  mainCamera.nearClipPlane = 1.0f;
  engine::Object& drawCamObject = world.createObject("DrawCamera");
  auto& drawCamera = drawCamObject.addComponent<engine::Camera>();
  drawCamera.orthographic = true;
  drawCamera.orthographicSize = 8.0f;
  auto& particles = effect("Trail");
  auto& casting = world.createObject("Casting").addComponent<CastingSpellParticle>();
  casting.DrawingSpellParticle = particles.ref<engine::ParticleSystem>();
  casting.DrawCamera = drawCamera.ref<engine::Camera>();
  // Evaluated anew at each call through the reference to drawCamera, so after the camera has moved
  // it gives a different world point for the same pixel. The 1.0 matches the nearClipPlane set on
  // the main camera, and 2.0 is the extra distance in front of it.
  const auto expected = [&](glm::vec2 s) { return drawCamera.ScreenToWorldPoint({s, 1.0f + 2.0f}); };

  input.press({640.0f, 512.0f});
  run(1);
  EXPECT_TRUE(particles.isPlaying());
  EXPECT_TRUE(casting.IsDrawing);
  EXPECT_EQ(particles.transform().position(), expected({640.0f, 512.0f}));
  input.release();
  run(1);
  EXPECT_FALSE(particles.isEmitting());
  drawCamObject.transform().setLocalPosition({5.0f, 0.0f, 0.0f});  // the camera moves on
  input.moveTo({10.0f, 10.0f});
  run(1);
  EXPECT_EQ(casting.LastInput, glm::vec2(640.0f, 512.0f));
  // The pixel is the one from the drawing, but the world point is computed with the moved camera.
  // An effect left at its old world position would fail here.
  EXPECT_EQ(particles.transform().position(), expected({640.0f, 512.0f}));
}

TEST_F(CastingHandTest, OnATouchDeviceWithoutATouchTheEffectGoesToTheScreenOrigin) {
  topDownCamera();
  auto& drawCamera = world.createObject("DrawCamera").addComponent<engine::Camera>();
  auto& particles = effect("Trail");
  auto& casting = world.createObject("Casting").addComponent<CastingSpellParticle>();
  casting.DrawingSpellParticle = particles.ref<engine::ParticleSystem>();
  casting.DrawCamera = drawCamera.ref<engine::Camera>();
  // A value other than zero, so that the zero expected at the end must have been written by
  // TurnOnParticles.
  casting.LastInput = {5.0f, 5.0f};
  world.input().platform = engine::InputPlatform::Touch;
  run(1);
  casting.TurnOnParticles();
  EXPECT_EQ(casting.LastInput, glm::vec2(0.0f));
}

TEST_F(CastingHandTest, TheIKBonePinsItsLimbToTheBoneAtFullWeight) {
  engine::Object& body = world.createObject("Body");
  auto& animator = body.addComponent<engine::Animator>();
  animator.controller = world.assets().load<engine::AnimatorController>("Animators/Hand");
  auto& ik = body.addComponent<IKBone>();
  ik.ikBone = engine::AvatarIKGoal::RightHand;
  engine::Object& wand = world.createObject("Wand");
  wand.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
  wand.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
  ik.bone = wand.ref();
  run(1);
  const auto& goal = animator.ikGoal(engine::AvatarIKGoal::RightHand);
  EXPECT_EQ(goal.position, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(goal.positionWeight, 1.0f);
  EXPECT_FLOAT_EQ(goal.rotationWeight, 1.0f);
  // For unit quaternions a dot product of 1 means the same rotation. The check is strict about
  // sign: the negated quaternion describes the same turn but would give -1.
  EXPECT_NEAR(glm::dot(goal.rotation, wand.transform().rotation()), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(animator.ikGoal(engine::AvatarIKGoal::LeftHand).positionWeight, 0.0f);
}

TEST_F(CastingHandTest, AnimationEventsPlayEffectsAndCanLeaveThemBehind) {
  engine::Object& character = world.createObject("Character");
  character.transform().setLocalPosition({0.0f, 0.0f, 4.0f});
  auto& events = character.addComponent<PlayerAnimationEvents>();
  auto& spark = effect("Spark", &character);
  auto& burst = effect("Burst", &character);
  events.PlayParticles(spark.ref<engine::ParticleSystem>());
  events.PlayParticlesWithDisattachParent(burst.ref<engine::ParticleSystem>());
  EXPECT_TRUE(spark.isPlaying());
  EXPECT_TRUE(burst.isPlaying());
  EXPECT_EQ(spark.object().parent(), &character);
  // Burst loses its parent yet stays at z = 4. Its world position has to be kept on detaching, or
  // it would jump to its local offset from the character.
  EXPECT_EQ(burst.object().parent(), nullptr);
  EXPECT_EQ(burst.transform().position(), glm::vec3(0.0f, 0.0f, 4.0f));
  events.PlayParticles({});  // an unset effect is skipped
}

}  // namespace
}  // namespace player_test
