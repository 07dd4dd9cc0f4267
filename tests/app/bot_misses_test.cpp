// --misses: the bot draws a wrong glyph on purpose for a seeded share of its drawings, so some
// levels are lost and retried, the same way for the same seed; 0 plays as without it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "run_game.h"

namespace {

using test_support::RunGame;
using test_support::TempDir;
using ::testing::HasSubstr;

std::string autoplay(const TempDir& dir, const std::string& name, const std::string& extra) {
  const test_support::Outcome run =
      RunGame("--headless --autoplay --levels 8 --seed 3 --json --data-dir '" + (dir / name).string() + "' " + extra);
  std::string levels;
  for (std::size_t at = run.output.find("level "); at != std::string::npos; at = run.output.find("\nlevel ", at + 1))
    levels += run.output.substr(at, run.output.find('\n', at + 1) - at) + "\n";
  return levels;
}

TEST(BotMisses, ASeededShareOfWrongGlyphsLosesLevelsRepeatably) {
  TempDir dir;
  const std::string none = autoplay(dir, "plain", "");
  EXPECT_EQ(autoplay(dir, "zero", "--misses 0"), none);
  EXPECT_THAT(none, ::testing::Not(HasSubstr("failed")));

  const std::string missing = autoplay(dir, "a", "--misses 40");
  EXPECT_THAT(missing, HasSubstr("failed"));
  EXPECT_THAT(missing, HasSubstr("won"));
  EXPECT_EQ(autoplay(dir, "b", "--misses 40"), missing);
}

TEST(BotMisses, APercentOutOfRangeIsRefused) {
  const test_support::Outcome run = RunGame("--headless --autoplay --misses 101");
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.output, HasSubstr("--misses must be a whole number from 0 to 100, not '101'"));
}

}  // namespace
