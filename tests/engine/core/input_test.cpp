// Scripted input under the mouse rules and the touch rules.
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace {

// Queues scripted pointer and key events, steps a world that reads them, and checks the input
// state after each step. The script hands over at most one press or release per frame and the rest
// waits; touch phases are derived from the pointer when the platform is Touch. This struct is one
// row of such expected state.
struct Frame {
  bool held, pressed, released;
  int touches;
  engine::TouchPhase phase;
};

TEST(ScriptedInput, OneTransitionPerFrameWithTouchPhasesDerived) {
  engine::World world;
  engine::ScriptedInput script;
  world.setInputSource(&script);
  world.input().platform = engine::InputPlatform::Touch;
  script.press({10, 10});
  script.moveTo({12, 10});  // a move queued with the press lands in the same frame
  script.release();         // ...but the release waits for the next one
  using P = engine::TouchPhase;
  // The release shares no frame with the press, so game code sees the pointer held for at least
  // one frame.
  const Frame expected[] = {{true, true, false, 1, P::Began}, {false, false, true, 1, P::Ended}};
  for (const auto& e : expected) {
    world.step(0.02f);
    const auto& in = world.input();
    EXPECT_EQ(in.pointerHeld, e.held);
    EXPECT_EQ(in.pointerPressed, e.pressed);
    EXPECT_EQ(in.pointerReleased, e.released);
    EXPECT_EQ(in.touchCount, e.touches);
    EXPECT_EQ(in.touch0.phase, e.phase);
  }
  // The ended touch lasts a single frame, while the pointer keeps its last position.
  world.step(0.02f);
  EXPECT_EQ(world.input().touchCount, 0);
  EXPECT_EQ(world.input().pointerPosition, glm::vec2(12, 10));
}

TEST(ScriptedInput, MovedAndStationaryWhileHeldAndNoTouchesUnderMouseRules) {
  engine::World world;
  engine::ScriptedInput script;
  world.setInputSource(&script);
  world.input().platform = engine::InputPlatform::Touch;
  script.press({0, 0});
  world.step(0.02f);
  script.moveTo({5, 5});
  world.step(0.02f);
  EXPECT_EQ(world.input().touch0.phase, engine::TouchPhase::Moved);
  // With no event queued the pointer is still held, and its phase turns from Moved to Stationary.
  world.step(0.02f);
  EXPECT_EQ(world.input().touch0.phase, engine::TouchPhase::Stationary);
  // Switching the rules in mid-press keeps the pointer held but reports no touches.
  world.input().platform = engine::InputPlatform::Desktop;
  world.step(0.02f);
  EXPECT_TRUE(world.input().pointerHeld);
  EXPECT_EQ(world.input().touchCount, 0);
}

TEST(ScriptedInput, KeysLastOneFrameAndTimedEventsWaitForTheirFrame) {
  engine::World world;
  engine::ScriptedInput script;
  world.setInputSource(&script);
  engine::ScriptedInput::Event space;
  space.kind = engine::ScriptedInput::Kind::KeyDown;
  space.key = engine::Key::Space;
  // Frames count from one, so the key is absent after two steps, down in the third and gone in the
  // fourth.
  script.at(3, space);
  world.step(0.02f);
  world.step(0.02f);
  EXPECT_FALSE(world.input().keyDown(engine::Key::Space));
  world.step(0.02f);
  EXPECT_TRUE(world.input().keyDown(engine::Key::Space));
  world.step(0.02f);
  EXPECT_FALSE(world.input().keyDown(engine::Key::Space));
}

}  // namespace
