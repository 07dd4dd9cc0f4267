// `spellstride save`: show, set-level and reset through the game's own progress code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "../support/temp_dir.h"
#include "app/save_command.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

namespace {

using test_support::TempDir;
using ::testing::HasSubstr;

// The two streams are kept apart so that a test can check that a failing command leaves standard
// output empty.
struct Result {
  int code = 0;
  std::string out, err;
};

// GoogleTest builds a new fixture for each test, so each one starts with its own empty folder and
// no save file.
class SaveCommand : public ::testing::Test {
 protected:
  // The data directory is a setting outside the fixture, so it is cleared here to keep this test's
  // folder from leaking into the next. The body runs before dir_ is destroyed.
  ~SaveCommand() override { engine::setDataDirectory({}); }

  // Takes its own copy of the words and adds the folder at the end, so an empty list still reaches
  // the command as "--data-dir" and a path, with no subcommand.
  Result Run(std::vector<std::string> args) {
    args.push_back("--data-dir");
    args.push_back(dir_.path().string());
    return RunExactly(args);
  }
  // Passes the words untouched, for tests where the place or the value of --data-dir is the point.
  static Result RunExactly(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = runSaveCommand(args, out, err);
    return {code, out.str(), err.str()};
  }
  std::filesystem::path File() const { return userPreferencesPath(dir_.path()); }

  TempDir dir_;
};

TEST_F(SaveCommand, ShowOnAFreshInstallIsANewGameAndWritesNothing) {
  const Result r = Run({"show"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "file: " + File().string() + " (not written yet: a new game)\nlevel: 0\nmoney: 0\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(engine::fileExists(File()));
}

// The result is read back with the game's loader first and with show second, so an error shared by
// the command's own reading and writing would still be seen.
TEST_F(SaveCommand, SetLevelWritesWhatTheGameReadsAndKeepsTheMoney) {
  savePlayerData(File(), DefaultDESKey, {.level = 1, .Money = 30});
  const Result set = Run({"set-level", "3"});
  EXPECT_EQ(set.code, 0) << set.err;
  EXPECT_EQ(loadPlayerData(File(), DefaultDESKey), (PlayerData{.level = 3, .Money = 30}));
  const Result shown = Run({"show"});
  EXPECT_EQ(shown.out, "file: " + File().string() + "\nlevel: 3\nmoney: 30\n");
}

// The raw text is compared instead of a loaded record: a change in how records are written shows
// up here even if saving and loading still agree with each other.
TEST_F(SaveCommand, ResetWritesANewRecord) {
  savePlayerData(File(), DefaultDESKey, {.level = 4, .Money = 30});
  const Result r = Run({"reset"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(engine::readTextFile(File()), "MHY3quNDpiNL0OS2dEibbM382vm1j9h0");
}

TEST_F(SaveCommand, TheDataDirectoryMayComeFirst) {
  const Result r = RunExactly({"--data-dir", dir_.path().string(), "set-level", "2"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(loadPlayerData(File(), DefaultDESKey), (PlayerData{.level = 2, .Money = 0}));
}

// Reading leaves a damaged file alone, and only a write moves it aside. Without its spaces "not a
// save" is 8 letters, which as Base64 make 6 bytes, the count in the message.
TEST_F(SaveCommand, ADamagedFileMakesShowSaySoAndFailAndStaysUntilAWrite) {
  engine::writeTextFile(File(), "not a save");
  const Result shown = Run({"show"});
  EXPECT_EQ(shown.code, 1);
  EXPECT_EQ(shown.out, "");
  EXPECT_THAT(shown.err, HasSubstr("is damaged and cannot be read"));
  EXPECT_THAT(shown.err, HasSubstr("CIPHER: 6 bytes are not a whole number"));
  EXPECT_EQ(engine::readTextFile(File()), "not a save");

  const Result set = Run({"set-level", "1"});
  EXPECT_EQ(set.code, 0);
  const std::string kept = File().string() + ".unreadable";
  EXPECT_THAT(set.err, HasSubstr("the damaged save file was replaced; it is kept as " + kept));
  // The money is 0 because nothing could be carried over from the unreadable file.
  EXPECT_EQ(loadPlayerData(File(), DefaultDESKey), (PlayerData{.level = 1, .Money = 0}));
  EXPECT_EQ(engine::readTextFile(kept), "not a save");

  engine::writeTextFile(File(), "not a save either");  // the first copy stays; this one gets its own
  // The first backup name is taken by now, so show already announces the ".1" name that the
  // following reset uses. The newline in the next match pins the end of that name.
  EXPECT_THAT(Run({"show"}).err, HasSubstr("keep the file as " + kept + ".1."));
  EXPECT_THAT(Run({"reset"}).err, HasSubstr("it is kept as " + kept + ".1\n"));
  EXPECT_EQ(engine::readTextFile(kept), "not a save");
  EXPECT_EQ(engine::readTextFile(kept + ".1"), "not a save either");
}

TEST_F(SaveCommand, ShowSaysWhatStandsWhereTheFileShouldBeAndFails) {
  std::filesystem::create_directory(File());
  const Result folder = Run({"show"});
  EXPECT_EQ(folder.code, 1);
  EXPECT_EQ(folder.out, "");
  EXPECT_THAT(folder.err, HasSubstr(File().string() + " is a folder, not a save file"));

  // The folder has to go first, as mkfifo fails on a path that exists.
  std::filesystem::remove(File());
  // Opening a pipe for reading normally blocks until a writer appears, so the command must look at
  // the file type before opening it, or this test would hang.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  const Result pipe = Run({"show"});
  EXPECT_EQ(pipe.code, 1);
  EXPECT_THAT(pipe.err, HasSubstr(File().string() + " is not a regular file"));
}

// Exit code 2 means the command line was wrong; 1 is kept for a proper command that failed.
// 2147483648 is one more than the largest 32-bit signed level.
TEST_F(SaveCommand, BadCommandLinesAreRefusedWithUsageAndTouchNothing) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"load"},
      {"show", "extra"},
      {"set-level"},
      {"set-level", "-1"},
      {"set-level", "three"},
      {"set-level", "2147483648"},
      {"set-level", "1", "2"},
      {"reset", "--force"},
  };
  for (const auto& args : bad) {
    const Result r = Run(args);
    EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
    EXPECT_THAT(r.err, HasSubstr("spellstride save: ")) << ::testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
  }
  // Run would append a second --data-dir, which would no longer leave this one as the last word
  // without a value.
  EXPECT_EQ(RunExactly({"show", "--data-dir"}).code, 2);
  // An empty folder name would mean the per-user directory: someone's real progress.
  const Result empty = RunExactly({"show", "--data-dir", ""});
  EXPECT_EQ(empty.code, 2);
  EXPECT_THAT(empty.err, HasSubstr("--data-dir needs a path, not an empty word"));
  EXPECT_THAT(Run({"set-level", "2147483648"}).err,
              HasSubstr("the level must be a whole number from 0 to 2147483647, not '2147483648'"));
  // One check at the end covers all the rows, since a file written by any of them would still be
  // there.
  EXPECT_FALSE(engine::fileExists(File()));
}

// Unlike a damaged file, a folder in the way makes the write fail with code 1.
TEST_F(SaveCommand, AWriteThatFailsSaysWhyAndFails) {
  std::filesystem::create_directory(File());  // a folder where the file should go
  const Result r = Run({"reset"});
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("spellstride save: "));
}

// Help was asked for, so the usage goes to standard output with code 0, and no data directory is
// needed.
TEST_F(SaveCommand, HelpPrintsTheUsage) {
  const Result r = RunExactly({"--help"});
  EXPECT_EQ(r.code, 0);
  EXPECT_THAT(r.out, HasSubstr("spellstride save set-level N"));
}

}  // namespace
