// Scripted input under the mouse rules and the touch rules.
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace {

// Drives a World from a ScriptedInput one step at a time and reads the input state after each
// step, then tests the KeyQueue on its own without a world. In the scripted tests events are
// queued first and take effect only in a later step, so each check belongs to the step just before
// it. This struct is one row of expected pointer and touch state.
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
  world.step(0.02f);
  EXPECT_EQ(world.input().touchCount, 0);
  // The pointer stays where it was last moved to, even after the touch is gone.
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
  // Nothing was queued for this step, so the finger is still down but has not moved.
  world.step(0.02f);
  EXPECT_EQ(world.input().touch0.phase, engine::TouchPhase::Stationary);
  // The rules change in the middle of a hold: the pointer stays held, but the touch is no longer
  // reported.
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
  // Frames count from 1, so the key arrives with the third step and not before.
  script.at(3, space);
  world.step(0.02f);
  world.step(0.02f);
  EXPECT_FALSE(world.input().keyDown(engine::Key::Space));
  world.step(0.02f);
  EXPECT_TRUE(world.input().keyDown(engine::Key::Space));
  world.step(0.02f);
  EXPECT_FALSE(world.input().keyDown(engine::Key::Space));
}

// A frame takes at most its share of keys and text; the rest waits, whole characters and order
// kept, so nothing typed is lost and a recorded frame stays within what its reader takes.
TEST(KeyQueue, AFrameTakesAtMostItsShareAndTheRestWaits) {
  using engine::Key;
  struct Case {
    const char* what;
    std::size_t keys;
    std::string text;
    // What each take in turn must yield; a closing {0, 0} shows that a drained queue gives nothing
    // more.
    std::vector<std::pair<std::size_t, std::size_t>> frames;  // keys, text bytes
  };
  // One character of two bytes. After 1023 letters it would end at byte 1025, so the first frame
  // stops at 1023 and the whole character goes into the next.
  const std::string accent = "\xc3\xa9";
  // In the third case the text is 1025 bytes: the first frame takes 1024 of them and no key, and
  // the second takes the last byte together with both keys. In the last case every byte is a UTF-8
  // continuation byte, so there is no character start to cut at, and the limit itself decides.
  const Case cases[] = {
      {"at the limits", engine::kMaxFrameKeys, std::string(engine::kMaxFrameText, 'a'), {{16, 1024}, {0, 0}}},
      {"one key over", engine::kMaxFrameKeys + 1, "", {{16, 0}, {1, 0}, {0, 0}}},
      {"one byte over; the keys wait for the text", 2, std::string(engine::kMaxFrameText + 1, 'a'),
       {{0, 1024}, {2, 1}, {0, 0}}},
      {"a character is never split", 0, std::string(engine::kMaxFrameText - 1, 'a') + accent, {{0, 1023}, {0, 2}}},
      {"bytes that are no UTF-8 are cut at the limit", 0, std::string(engine::kMaxFrameText + 4, '\x80'),
       {{0, 1024}, {0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::KeyQueue queue;
    // The two keys alternate so that a lost or swapped key shows up in the check of the order
    // below.
    for (std::size_t i = 0; i < c.keys; ++i) queue.key(i % 2 ? Key::Backspace : Key::Space);
    queue.text(c.text);
    std::string typed;
    std::vector<Key> keys;
    for (const auto& [keyCount, textBytes] : c.frames) {
      // A fresh state for each frame, so the sizes below are what this take added.
      engine::InputState state;
      queue.take(state);
      EXPECT_EQ(state.keysDown.size(), keyCount);
      EXPECT_EQ(state.typedText.size(), textBytes);
      typed += state.typedText;
      keys.insert(keys.end(), state.keysDown.begin(), state.keysDown.end());
    }
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(typed, c.text);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], i % 2 ? Key::Backspace : Key::Space);
  }
}

}  // namespace
