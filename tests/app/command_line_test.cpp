// The game binary refusing bad command lines: the exit code for a usage error and one message
// saying what is allowed, for the host and each tool.
#include <gtest/gtest.h>

#include "run_game.h"

#include <string>
#include <utility>

namespace {

using test_support::Outcome;
using test_support::RunGame;

TEST(CommandLine, BadValuesExitWithTheUsageCodeAndSayWhatIsAllowed) {
  const std::pair<std::string, std::string> cases[] = {
      {"--headless --autoplay --levels 0", "spellstride: --levels must be a whole number from 1 to 1000, not '0'"},
      {"--headless --autoplay --levels 4294967297", "--levels must be a whole number from 1 to 1000"},
      {"--headless --frames 9223372036854775807", "--frames must be a whole number from 0 to 1000000000"},
      // A bad value follows, so that if the empty folder were taken nothing would still run.
      {"--headless --data-dir '' --frames x", "spellstride: --data-dir needs a path, not an empty word"},
      {"save show --data-dir ''", "spellstride save: --data-dir needs a path, not an empty word"},
      {"--headless --replay s.jsonl --autoplay",
       "spellstride: --replay takes everything from the recording; drop --autoplay"},
      {"--headless --replay s.jsonl --frames 10",
       "spellstride: --replay takes everything from the recording; drop --frames"},
      {"--headless --replay s.jsonl --levels 2",
       "spellstride: --replay takes everything from the recording; drop --levels"},
      {"--headless --autoplay --record ''", "spellstride: --record needs a path, not an empty word"},
      {"--screenshot s.png --autoplay --input s.json",
       "spellstride: --autoplay and --input would both drive the pointer; drop one"},
      {"glyph list --templates /dev/zero", "glyph: STORAGE: Cannot read '/dev/zero': not a regular file (a device)"},
      {"glyph normalize --n 1025", "glyph: --n must be a whole number from 1 to 1024, not '1025'"},
      {"glyph record --seed -1", "glyph record: --seed must be a whole number from 0 to 4294967295, not '-1'"},
      {"glyph record --samples 2", "glyph record: --out FILE is needed"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome run = RunGame(args);
    EXPECT_EQ(run.code, 2) << args << "\n" << run.output;
    EXPECT_NE(run.output.find(message), std::string::npos) << args << "\n" << run.output;
  }
}

// The version is CMake's project version, the one the package carries.
TEST(CommandLine, VersionPrintsTheProjectVersionAndHelpOffersIt) {
  const Outcome version = RunGame("--version");
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.output, std::string("spellstride ") + SPELLSTRIDE_VERSION + "\n");
  EXPECT_NE(RunGame("--help").output.find("spellstride --version"), std::string::npos);
}

}  // namespace
