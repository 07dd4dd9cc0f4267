// The best-results record: which result replaces a kept one, what a damaged file becomes, and
// a write that fails.
#include "engine/storage/platform_error.h"
#include "shell_fixture.h"
#include "spellstride/shell/BestResults.h"

namespace {

using shell_test::ShellTest;

class BestResultsTest : public ShellTest {
 protected:
  std::filesystem::path File() const { return bestResultsPath(dir_.path()); }
  void WriteFile(const std::string& text) { engine::writeTextFile(File(), text); }
};

// The arguments run seconds, first-stroke casts, hits, stars; the first three are plain numbers
// that the compiler will not catch if swapped.
LevelResult Result(double seconds, int firstStroke, int hits, int stars) {
  return {.seconds = seconds, .firstStrokeCasts = firstStroke, .hitsTaken = hits, .stars = stars};
}

// Stars decide first, then fewer hits, then less time. A 30-second run without a hit beats the
// kept 20-second run with one hit, but a 10-second run with one star loses to its two. An exact
// tie replaces nothing.
TEST_F(BestResultsTest, ABetterResultReplacesTheKeptOneAndAWorseOneDoesNotAcrossRuns) {
  const LevelResult kept = Result(20.0, 2, 1, 2);
  const struct {
    const char* what;
    LevelResult next;
    bool replaces;
  } cases[] = {
      {"more stars", Result(25.0, 2, 0, 3), true},
      {"fewer stars, quicker", Result(10.0, 1, 0, 1), false},
      {"as many stars, fewer hits", Result(30.0, 2, 0, 2), true},
      {"as many stars, more hits", Result(10.0, 2, 3, 2), false},
      {"the same, quicker", Result(19.0, 2, 1, 2), true},
      {"the same, slower", Result(21.0, 2, 1, 2), false},
      {"the same exactly", kept, false},
  };
  for (const auto& c : cases) {
    // Without this, the three-star result saved by the first case would still stand and the kept
    // result could not take its place.
    std::filesystem::remove(File());
    BestResults(File()).record(2, kept);
    // A new game reads what the last one wrote.
    BestResults next(File());
    EXPECT_EQ(next.record(2, c.next), c.replaces) << c.what;
    // This reads the file again rather than asking the object, so it also proves that the winner
    // was written and that a loser left the file alone.
    EXPECT_EQ(loadBestResults(File()).at(2), c.replaces ? c.next : kept) << c.what;
  }
}

TEST_F(BestResultsTest, EachLevelKeepsItsOwnAndTheTotalAddsTheirStars) {
  BestResults best(File());
  EXPECT_EQ(totalStars(best.table()), 0);
  best.record(0, Result(19.9, 2, 0, 3));
  best.record(4, Result(37.5, 4, 0, 1));
  // Level 0 already holds three stars, so this one-star run is dropped. The total is 3 + 1 = 4
  // over two levels, not a sum over all three runs.
  best.record(0, Result(25.0, 1, 0, 1));
  const BestResultsTable table = loadBestResults(File());
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(0), Result(19.9, 2, 0, 3));
  EXPECT_EQ(totalStars(table), 4);
}

// The first argument is true when no wrong spell was cast. A wrong spell holds the result at one
// star whatever the hits, so avoiding blows alone earns nothing more.
TEST_F(BestResultsTest, StarsAreOneForTheWinTwoWithNoWrongSpellThreeWithNoBlowToo) {
  EXPECT_EQ(starsFor(false, 0), 1);
  EXPECT_EQ(starsFor(false, 2), 1);
  EXPECT_EQ(starsFor(true, 1), 2);
  EXPECT_EQ(starsFor(true, 0), 3);
}

TEST_F(BestResultsTest, ADamagedFileIsOneWarningAnEmptyRecordAndIsKeptAsideBeforeTheFirstWrite) {
  // Some of these are not JSON objects; the others parse but break a rule for an entry: stars
  // above 3, negative seconds, a level key that is not a number or is below zero, a missing field,
  // or a value that is no object.
  const char* damaged[] = {
      "not json",
      "[1,2]",
      R"({"0":{"seconds":1,"firstStrokeCasts":1,"hitsTaken":0,"stars":4}})",
      R"({"0":{"seconds":-1,"firstStrokeCasts":1,"hitsTaken":0,"stars":3}})",
      R"({"zero":{"seconds":1,"firstStrokeCasts":1,"hitsTaken":0,"stars":3}})",
      R"({"-1":{"seconds":1,"firstStrokeCasts":1,"hitsTaken":0,"stars":3}})",
      R"({"0":{"seconds":1,"hitsTaken":0,"stars":3}})",
      R"({"0":7})",
  };
  for (const char* text : damaged) {
    std::filesystem::remove(File());
    // The copy set aside in the previous round must go too, or the check on it below could read
    // another case's text.
    std::filesystem::remove(unreadableSavePath(File()));
    WriteFile(text);
    // Cleared before the constructor runs, so the single warning counted below comes from this one
    // load.
    log_.clear();
    BestResults best(File());
    EXPECT_TRUE(best.table().empty()) << text;
    EXPECT_EQ(log_.texts(engine::LogLevel::Warning).size(), 1u) << text;
    EXPECT_TRUE(log_.contains("Cannot read the best results")) << text;
    EXPECT_EQ(engine::readTextFile(File()), text) << "nothing is written before a result comes: " << text;

    // The first record must save the damaged text under the other path before the new table takes
    // over the file; the next two checks look at both files.
    best.record(1, Result(27.4, 3, 0, 3));
    EXPECT_EQ(engine::readTextFile(unreadableSavePath(File())), text);
    EXPECT_EQ(loadBestResults(File()).at(1), Result(27.4, 3, 0, 3)) << text;
  }
}

// Something that exists but cannot be read as a file must not pass for a first run. The load
// throws, while the BestResults object takes that failure and starts with an empty table.
TEST_F(BestResultsTest, AFolderWhereTheFileShouldBeIsDamagedNotEmpty) {
  std::filesystem::create_directory(File());
  EXPECT_THROW(loadBestResults(File()), engine::PlatformError);
  EXPECT_TRUE(BestResults(File()).table().empty());
}

TEST_F(BestResultsTest, AFailedWriteIsOneErrorLineAndTheRecordStaysInMemory) {
  // A folder under a regular file cannot be made, by root either.
  engine::writeTextFile(dir_.path() / "datafile", "x");
  BestResults best(bestResultsPath(dir_.path() / "datafile" / "sub"));
  log_.clear();
  // False here means that the write failed, although the result was better and is in the table. A
  // caller cannot tell this from a result that lost, which also returns false.
  EXPECT_FALSE(best.record(0, Result(19.9, 2, 0, 3)));
  const auto errors = log_.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("RECORD: The best results were not saved: "), std::string::npos) << errors[0];
  EXPECT_EQ(best.table().at(0).stars, 3);
}

}  // namespace
