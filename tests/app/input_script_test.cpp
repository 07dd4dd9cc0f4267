// Input scripts read from files: numbers outside their range, deep nesting and files that are
// not files are refused with the event and the bad value named.
#include "app/input_script.h"

#include "../support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct InputScriptFile : ::testing::Test {
  std::optional<InputScript> read(const std::string& text, std::string& error) {
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before it is read back.
    std::ofstream(file) << text;
    return readInputScript(file.string(), error);
  }
  test_support::TempDir dir;
  // Declared after dir because members are initialised in order and this path is built from dir.
  std::filesystem::path file = dir / "script.json";
};

TEST_F(InputScriptFile, AScriptQueuesEveryEventAndEndsAtItsLastFrame) {
  std::string error;
  const auto script = read(R"([{"frame": 1000000000, "press": [-1000000, 1e6]}, {"frame": 2, "text": "Fire"}])", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->events.size(), 2u);
  // The first event holds the highest frame and the second only frame 2, so lastFrame has to be
  // the largest frame, not that of the last event. The events themselves stay in the order of the
  // file.
  EXPECT_EQ(script->lastFrame, 1000000000);
  EXPECT_EQ(script->events[0].position, glm::vec2(-1000000.0f, 1000000.0f));
  EXPECT_EQ(script->events[1].text, "Fire");
}

TEST_F(InputScriptFile, ValuesOutOfRangeAreRefusedAndQuoted) {
  // The first row for each field gives the message from its start; the rows after it give only the
  // tail that differs, which is enough because the loop searches for a substring.
  // 18446744073709551615 is 2^64 - 1 and would be quoted as -1 if it passed through a signed
  // 64-bit integer.
  const std::pair<std::string, std::string> cases[] = {
      {R"([{"frame": 9223372036854775807, "release": true}])",
       "event 0: \"frame\" must be a whole number from 1 to 1000000000, got 9223372036854775807"},
      {R"([{"frame": 18446744073709551615, "release": true}])", "got 18446744073709551615"},
      {R"([{"frame": 1000000001, "release": true}])", "got 1000000001"},
      {R"([{"frame": -1, "release": true}])", "got -1"},
      {R"([{"frame": 1.5, "release": true}])", "got 1.5"},
      {R"([{"frame": "1", "release": true}])", "got \"1\""},
      {R"([{"release": true}])", "got none"},
      {R"([{"frame": 1, "press": [1e300, 0]}])",
       "event 0: \"press\" needs [x, y] in screen pixels, each from -1000000 to 1000000, got [1e+300,0]"},
      {R"([{"frame": 1, "move": [0, "NaN"]}])", "got [0,\"NaN\"]"},
      {"{\"events\": \"" + std::string(200, 'x') + "\"}", "expected a JSON array of events, got {\"events\":\"xxx"},
      {std::string(60000, '[') + std::string(60000, ']'), "nested deeper than 256 levels"},
      {"[{\"frame\": 1,", "not valid JSON"},
  };
  for (const auto& [text, says] : cases) {
    std::string error;
    EXPECT_FALSE(read(text, error)) << says;
    EXPECT_NE(error.find(says), std::string::npos) << error;
    // Keeps quoted input short: the row with 200 x's would exceed this limit on its own if the
    // value were quoted whole.
    EXPECT_LT(error.size(), 200u) << error;
  }
}

TEST_F(InputScriptFile, WhatIsNotAFileIsRefusedWithoutReadingForever) {
  std::string error;
  // /dev/zero has no end, so the refusal must come from the kind of file, before an attempt to
  // read it all.
  EXPECT_FALSE(readInputScript("/dev/zero", error));
  EXPECT_EQ(error, "input script /dev/zero: STORAGE: Cannot read '/dev/zero': not a regular file (a device)");
}

}  // namespace
