// The host's numeric and path options: each value in its range is taken, and each one outside
// is refused with a message saying what range is allowed.
#include "app/host_options.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One accepted command line with a predicate over the parsed result. A predicate lets a row look
// at just the options it is about, so the other defaults can change without touching the table.
struct Good {
  std::vector<std::string> args;
  std::function<bool(const HostOptions&)> holds;
};

// The numeric rows sit exactly on a limit, so a bound that is off by one refuses a row here.
// Comparing "1000000000" with kMaxFrames ties that constant to the number spelled out in the
// refusal messages of the next test.
TEST(HostOptions, ValuesAtTheEndsOfEachRangeAreTaken) {
  // The two --json rows work as a pair: effects are off with --no-effects and on without it, so
  // the flag itself is what clears them.
  const Good cases[] = {
      {{"--levels", "1"}, [](const HostOptions& o) { return o.levels == 1; }},
      {{"--levels", "1000"}, [](const HostOptions& o) { return o.levels == 1000; }},
      {{"--seed", "0"}, [](const HostOptions& o) { return o.seed == 0; }},
      {{"--seed", "4294967295"}, [](const HostOptions& o) { return o.seed == 4294967295u; }},
      {{"--frames", "0"}, [](const HostOptions& o) { return o.frames == 0; }},
      {{"--frames", "1000000000"}, [](const HostOptions& o) { return o.frames == kMaxFrames; }},
      {{"--every", "1"}, [](const HostOptions& o) { return o.every == 1; }},
      {{"--dt", "0.0001"}, [](const HostOptions& o) { return o.dt == 0.0001f; }},
      {{"--dt", "1"}, [](const HostOptions& o) { return o.dt == 1.0f; }},
      {{"--size", "1x8192"}, [](const HostOptions& o) { return o.width == 1 && o.height == 8192; }},
      {{"--data-dir", "d", "--input", "i.json"},
       [](const HostOptions& o) { return o.dataDir == "d" && o.input == "i.json"; }},
      {{"--json", "--no-effects"}, [](const HostOptions& o) { return o.json && !o.effects; }},
      {{"--json", "--headless"}, [](const HostOptions& o) { return o.json && o.effects; }},
      {{"--draw-in", "left"}, [](const HostOptions& o) { return o.drawIn == bot::DrawingSpot::LeftThird; }},
      {{"--draw-in", "right"}, [](const HostOptions& o) { return o.drawIn == bot::DrawingSpot::RightThird; }},
  };
  // The failure messages read args[1], so a row in this table needs at least two words.
  for (const auto& [args, holds] : cases) {
    std::string error;
    const auto options = parseHostOptions(args, error);
    // A fatal check, because the next line dereferences the optional. A refused row therefore ends
    // the test, while a wrong value further down lets the remaining rows run.
    ASSERT_TRUE(options.has_value()) << args[1] << ": " << error;
    EXPECT_TRUE(holds(*options)) << args[0] << " " << args[1];
  }
}

// Several numbers are picked for what a narrowing conversion would do to them. 4294967297 is 2^32
// + 1 and would turn into 1, a valid level count; 4294967296 would turn into seed 0.
// 99999999999999999999 does not fit in 64 bits at all.
TEST(HostOptions, ValuesOutsideTheirRangeAreRefusedNamingTheRange) {
  // The C library's number parsers take " 5", "+5" and "0x1p-3" (0.125, inside the --dt range), so
  // these rows demand a stricter reading. "nan" compares false with both limits, so a test for
  // "too small or too large" alone would let it in. "--level" shows that a shortened option name
  // is not accepted.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--levels", "0"}, "--levels must be a whole number from 1 to 1000, not '0'"},
      {{"--levels", "4294967297"}, "--levels must be a whole number from 1 to 1000, not '4294967297'"},
      {{"--seed", "-1"}, "--seed must be a whole number from 0 to 4294967295, not '-1'"},
      {{"--seed", "4294967296"}, "--seed must be a whole number from 0 to 4294967295, not '4294967296'"},
      {{"--frames", "9223372036854775807"},
       "--frames must be a whole number from 0 to 1000000000, not '9223372036854775807'"},
      {{"--frames", "99999999999999999999"},
       "--frames must be a whole number from 0 to 1000000000, not '99999999999999999999'"},
      {{"--frames", "-1"}, "--frames must be a whole number from 0 to 1000000000, not '-1'"},
      {{"--frames", "1e3"}, "--frames must be a whole number from 0 to 1000000000, not '1e3'"},
      {{"--frames", " 5"}, "--frames must be a whole number from 0 to 1000000000, not ' 5'"},
      {{"--frames", "+5"}, "--frames must be a whole number from 0 to 1000000000, not '+5'"},
      {{"--every", "0"}, "--every must be a whole number from 1 to 1000000000, not '0'"},
      {{"--dt", "0"}, "--dt must be a number from 0.0001 to 1, not '0'"},
      {{"--dt", "nan"}, "--dt must be a number from 0.0001 to 1, not 'nan'"},
      {{"--dt", "inf"}, "--dt must be a number from 0.0001 to 1, not 'inf'"},
      {{"--dt", "0x1p-3"}, "--dt must be a number from 0.0001 to 1, not '0x1p-3'"},
      {{"--dt", ""}, "--dt must be a number from 0.0001 to 1, not ''"},
      {{"--draw-in", "Right"}, "--draw-in must be left, middle or right, not 'Right'"},
      {{"--size", "0x100"}, "--size needs WIDTHxHEIGHT in pixels, each 1 to 8192, got '0x100'"},
      {{"--data-dir", ""}, "--data-dir needs a path, not an empty word"},
      {{"--input", ""}, "--input needs a path, not an empty word"},
      {{"--screenshot", ""}, "--screenshot needs a path, not an empty word"},
      {{"--levels"}, "--levels needs a value"},
      {{"--level", "3"}, "unknown option '--level'"},
  };
  // The label is args[0] alone, since the row {"--levels"} has no second word to print.
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parseHostOptions(args, error).has_value()) << args[0];
    // The whole message is compared, so rewording a refusal or changing a limit means editing this
    // table too.
    EXPECT_EQ(error, message);
  }
}

}  // namespace
