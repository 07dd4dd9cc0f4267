// Recorded sessions: what a recorder writes replays into another world exactly, and a damaged
// file is refused with the line at fault.
#include "engine/core/world.h"
#include "engine/input/input_recorder.h"
#include "engine/input/session_replay.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::InputState;

// Compares the floats exactly, since a replay must give the very same values and not close ones.
// The trace adds the frame number to a failure.
void expectSame(const InputState& a, const InputState& b, int frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  EXPECT_EQ(a.platform, b.platform);
  EXPECT_EQ(a.pointerHeld, b.pointerHeld);
  EXPECT_EQ(a.pointerPressed, b.pointerPressed);
  EXPECT_EQ(a.pointerReleased, b.pointerReleased);
  EXPECT_EQ(a.pointerPosition, b.pointerPosition);
  EXPECT_EQ(a.touchCount, b.touchCount);
  EXPECT_EQ(a.touch0.position, b.touch0.position);
  EXPECT_EQ(a.touch0.phase, b.touch0.phase);
  EXPECT_EQ(a.keysDown, b.keysDown);
  EXPECT_EQ(a.typedText, b.typedText);
}

// A recorded world and its replay see the same input, steps, clock, screen and pauses.
TEST(SessionRecording, AReplayGivesTheWorldWhatTheRecordingSaw) {
  // Writes through seen without a check, so the pointer has to be set before the world is first
  // paused.
  struct Pauses : engine::Component {
    std::vector<bool>* seen = nullptr;
    void onAppPause(bool paused) override { seen->push_back(paused); }
  };
  std::stringstream file;
  std::vector<InputState> recorded;
  std::vector<bool> recordedPauses;
  engine::World recording;
  engine::SessionStart start;
  start.scene = "Scenes/Any.json";
  start.screen = {1080, 2340};
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // The other bytes are a line break and one that is not valid UTF-8, which a line-based text file
  // can carry only in encoded form.
  start.files = {{"userPreferences.dat", std::string("a\0\xff\n b", 6)}};
  recording.screen() = start.screen;
  recording.createObject("p").addComponent<Pauses>().seen = &recordedPauses;
  {
    engine::ScriptedInput hand;
    engine::InputRecorder recorder(file, start, recording.clock(), recording.screen());
    // The world reads the wrapped source, so each sample it takes from hand also passes through
    // the recorder.
    recording.setInputSource(recorder.wrap(hand));
    recording.input().platform = engine::InputPlatform::Touch;
    // Values such as 100.3f, 1e-7f and a third have no short exact decimal form, so they show
    // whether writing them as text and reading them back loses any bits.
    hand.press({100.3f, 1e-7f});
    hand.moveTo({1.0f / 3.0f, 2339.9f});
    hand.release();
    hand.keyDown(engine::Key::Backspace);
    hand.type("Frost \xc3\xa9");
    // Steps as a real clock gives them, a reshaped screen, a slowed clock, a pause and back.
    const float steps[] = {0.016f, 0.0171234f, 0.1f, 0.0f, 1.0f / 60.0f, 0.033333f};
    for (int i = 0; i < 6; ++i) {
      if (i == 2) recording.screen() = {1080, 1920};
      if (i == 3) recording.clock().timeScale = 0.3f;
      // The recorder sees this through the clock it was given, as it sees the new screen size.
      // From here on scaled and unscaled time drift apart, which is why both are compared at the
      // end.
      if (i == 4) {
        // Pausing and resuming happen between two steps, so one frame has to carry both changes in
        // order. The recorder is told separately, because the world does not pass pauses on to it.
        recording.pause(true);
        recorder.pause(true);
        recording.pause(false);
        recorder.pause(false);
      }
      recording.step(steps[i]);
      // Copied after the step, when the input holds what this frame sampled.
      recorded.push_back(recording.input());
    }
    recorder.finish();
    // hand and recorder end with this block while the world lives on for the comparisons below, so
    // it must not keep pointing at them.
    recording.setInputSource(nullptr);
  }

  engine::SessionReader reader(file);
  engine::SessionStart read;
  ASSERT_TRUE(reader.readStart(read)) << reader.error();
  EXPECT_EQ(read.scene, start.scene);
  EXPECT_EQ(read.screen, start.screen);
  EXPECT_EQ(read.files, start.files);
  engine::World replayed;
  std::vector<bool> replayedPauses;
  replayed.createObject("p").addComponent<Pauses>().seen = &replayedPauses;
  replayed.screen() = read.screen;
  engine::SessionReplay replay(reader);
  replayed.setInputSource(&replay);
  int frame = 0;
  // nextFrame has to come before the step: it applies the frame's recorded screen, time scale and
  // pauses to the world and returns the step length, or nothing at the end.
  while (const auto dt = replay.nextFrame(replayed)) {
    replayed.step(*dt);
    // Checked before recorded is indexed, so a replay with too many frames fails here instead of
    // reading past the end.
    ASSERT_LT(frame, 6);
    expectSame(replayed.input(), recorded[frame], frame);
    ++frame;
  }
  // done() also requires that reading ended without an error, which the end of the loop alone does
  // not show.
  EXPECT_TRUE(reader.done()) << reader.error();
  EXPECT_EQ(frame, 6);
  EXPECT_EQ(replayed.clock().time, recording.clock().time);
  EXPECT_EQ(replayed.clock().unscaledTime, recording.clock().unscaledTime);
  EXPECT_EQ(replayed.screen(), recording.screen());
  EXPECT_EQ(replayedPauses, recordedPauses);
  replayed.setInputSource(nullptr);
}

TEST(SessionRecording, ADamagedFileIsRefusedWithTheLineAtFault) {
  const std::string header = "{\"session\":1,\"scene\":\"Scenes/Boot.json\",\"screen\":[1080,1920],\"host\":{}}\n";
  const std::string frame = "{\"dt\":0.016,\"at\":[1,2]}\n";
  const std::string end = "{\"end\":1}\n";
  std::string tooManyKeys = "\"G\"";
  // Starts at 0 with one "G" already there, so the list is one longer than the limit: 17 names
  // where 16 are allowed.
  for (std::size_t i = 0; i < engine::kMaxSessionKeys; ++i) tooManyKeys += ",\"G\"";
  const std::pair<std::string, std::string> cases[] = {
      {"", "line 1: the file is empty"},
      {header + "{\"dt\":0.016,\"at\":[1,", "line 2: not JSON ("},
      {header + "{\"file\":\"a\",\"base64\":\"QUJD", "line 2: not JSON ("},
      {"{\"session\":1,\"sce", "line 1: not JSON ("},
      {header + "{\"dt\":0.016,\"at\":[1,\n" + frame + end, "line 2: not JSON ("},
      {header + frame + "{\"dt\":2}", "line 3: \"dt\" must be seconds from 0 to 1"},
      {"{\"session\":2,\"scene\":\"S\"}\n" + frame + end,
       "line 1: a session of version 2; this build replays version 1"},
      {"{\"levels\":[]}\n", "line 1: not a Spellstride session"},
      {"[1,2]\n", "line 1: expected one JSON object"},
      {"{\"session\":1,\"screen\":[1080,1920]}\n" + frame + end, "line 1: the header names no \"scene\""},
      {"{\"session\":1,\"scene\":\"S\",\"screen\":[0,1920]}\n" + frame + end,
       "line 1: \"screen\" must be [width, height]"},
      {header + "{\"dt\":-0.5,\"at\":[1,2]}\n" + end, "line 2: \"dt\" must be seconds from 0 to 1, got -0.5"},
      {header + "{\"dt\":\"fast\",\"at\":[1,2]}\n" + end, "line 2: \"dt\" must be seconds"},
      {header + "{\"dt\":1e400,\"at\":[1,2]}\n" + end, "line 2: not JSON"},
      {header + "{\"at\":[1,2]}\n" + end, "line 2: a frame needs its \"dt\""},
      {header + "{\"dt\":0.01,\"at\":[1e9,2]}\n" + end, "line 2: \"at\" must be [x, y] in pixels"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"touches\":1000000000000}\n" + end,
       "line 2: \"touches\" must be a count from 0 to 10"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"touch\":[\"Sideways\"]}\n" + end, "line 2: \"touch\" must be [phase]"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"keys\":[\"Q\"]}\n" + end, "line 2: unknown key \"Q\""},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"keys\":[" + tooManyKeys + "]}\n" + end,
       "line 2: \"keys\" must be a list of at most 16 key names"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"text\":\"" + std::string(engine::kMaxSessionText + 1, 'a') + "\"}\n" + end,
       "line 2: \"text\" must be a string of at most 1024 bytes"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"pause\":[true,1]}\n" + end, "line 2: \"pause\" must be a list"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"jump\":true}\n" + end, "line 2: unknown field \"jump\" in a frame"},
      {header + frame + "{\"end\":999999999999}\n",
       "line 3: the end line says {\"end\":999999999999} but 1 frames came before it"},
      {header + frame + end + frame, "line 4: text after the end line"},
      {header + "{\"file\":\"../../.bashrc\",\"base64\":\"\"}\n" + frame + end,
       "line 2: \"file\" must be a plain file name"},
      {header + "{\"file\":\"a.dat\",\"base64\":\"**\"}\n" + frame + end, "line 2: the file \"a.dat\" is not Base64"},
      {header + "{\"file\":\"a\",\"base64\":\"\"}\n{\"file\":\"a\",\"base64\":\"\"}\n" + frame + end,
       "line 3: the file \"a\" comes twice"},
      {header + std::string(300, '[') + "\n", "line 2: not JSON (nested deeper than 256"},
      {header + "{\"dt\":0.01,\"at\":[1,2],\"text\":\"" + std::string(8 << 20, 'a') + "\"}\n" + end,
       "line 2: longer than"},
  };
  for (const auto& [text, message] : cases) {
    std::istringstream in(text);
    engine::SessionReader reader(in);
    engine::SessionStart start;
    engine::SessionFrame f;
    // Damage can show up in the header or in any later line, so the file is read until next()
    // gives up; the error then tells where.
    if (reader.readStart(start))
      while (reader.next(f)) {
      }
    EXPECT_FALSE(reader.done()) << message;
    // rfind with position 0 matches only at the very start, so this is a test for a prefix.
    EXPECT_EQ(reader.error().rfind(message, 0), 0u) << "wanted: " << message << "\ngot: " << reader.error();
  }
}

// A file without its end line is a killed run's: its whole frames read, a torn last line is
// left out, and checking it puts the stream back at its start for the replay to read.
TEST(SessionRecording, ACutFileReadsToItsLastWholeFrame) {
  const std::string header = "{\"session\":1,\"scene\":\"Scenes/Boot.json\",\"screen\":[1080,1920],\"host\":{}}\n";
  const std::string frame = "{\"dt\":0.016,\"at\":[1,2]}\n";
  std::string full = "{\"dt\":0.016,\"at\":[1,2],\"keys\":[\"G\"";
  // Starts at 1 because full already holds one "G". The frame ends up with exactly the allowed
  // number of keys and, below, exactly the allowed length of text.
  for (std::size_t i = 1; i < engine::kMaxSessionKeys; ++i) full += ",\"G\"";
  full += "],\"text\":\"" + std::string(engine::kMaxSessionText, 'a') + "\"}\n";
  // cut means that the end line is missing; torn means that the last line is itself incomplete. A
  // torn file is also cut, but a cut one may end on a whole frame.
  struct Case {
    std::string text;
    std::int64_t frames;
    bool cut, torn;
  };
  const Case cases[] = {
      {header + frame + full + "{\"end\":2}\n", 2, false, false},  // a frame at the limits is whole
      {header + frame + frame, 2, true, false},
      {header + frame + "{\"dt\":0.016,\"at\":[1,", 1, true, true},
      {header + frame + "{\"dt\":0.016,\"at\":[1,2]}", 2, true, false},  // only its newline missing
      {header + "{\"file\":\"a\",\"base64\":\"QUJD\"}\n", 0, true, false},
      {header + frame + "{\"end\":1}", 1, false, false},
  };
  for (const Case& c : cases) {
    // Each text begins with the same header, so the trace skips it, and 80 characters are enough
    // to tell the cases apart without printing the long frame.
    SCOPED_TRACE(c.text.substr(header.size(), 80));
    std::istringstream in(c.text);
    std::string error;
    // A SessionReader on its own stops at a torn last line with a "not JSON" error. checkSession
    // accepts it, counts the whole frames before it and reports the rest in tornLine.
    const auto check = engine::checkSession(in, error);
    ASSERT_TRUE(check) << error;
    EXPECT_EQ(check->frames, c.frames);
    EXPECT_EQ(check->cut, c.cut);
    EXPECT_EQ(check->tornLine, c.torn);
    // Reads the same stream with no rewind here, so it works only if checkSession has cleared the
    // end-of-file state and gone back to the first line.
    engine::SessionReader again(in);
    engine::SessionStart start;
    EXPECT_TRUE(again.readStart(start)) << again.error();
    EXPECT_EQ(start.scene, "Scenes/Boot.json");
  }
}

}  // namespace
