// Whole-file storage: reading, atomic replacement with its clean-up, appending.
#include "engine/storage/file_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <utility>
#include <vector>

#include "../../support/child_process.h"
#include "../../support/temp_dir.h"
#include "engine/storage/platform_error.h"

namespace engine {
namespace {

using test_support::TempDir;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Tests whole-file reading, replacing and appending in a temporary folder made for each test. A
// replacement passes through named stages, and the hook set with setWriteStageHook is called at
// each, which lets a test look at the folder mid-write, throw as a failing disk would, or start a
// second write. Most tests then compare the folder's names, so a temporary file left behind fails
// them.
class FileStore : public ::testing::Test {
 protected:
  // Hooks capture locals of the test by reference, so one left set would reach into a finished
  // test. This also runs after a failed assertion.
  void TearDown() override { setWriteStageHook({}); }
  TempDir dir_;
};

TEST_F(FileStore, WritesAndReadsTextByteForByte) {
  // The length of 36 is given because the text holds a NUL, where a C string would end. It must
  // match if the text changes.
  const std::string text("line one\r\nno newline at the end \xC3\xA9\0x", 36);
  writeTextFile(dir_ / "a.txt", text);
  EXPECT_EQ(readTextFile(dir_ / "a.txt"), text);
  EXPECT_EQ(std::filesystem::file_size(dir_ / "a.txt"), text.size());
}

TEST_F(FileStore, WritesAnEmptyFile) {
  writeTextFile(dir_ / "empty", "");
  EXPECT_TRUE(fileExists(dir_ / "empty"));
  EXPECT_EQ(readTextFile(dir_ / "empty"), "");
}

TEST_F(FileStore, ReplacesTheWholeFile) {
  writeTextFile(dir_ / "a.txt", "a long first version");
  // The second text is shorter, so writing over the old bytes in place would leave a tail.
  writeTextFile(dir_ / "a.txt", "short");
  EXPECT_EQ(readTextFile(dir_ / "a.txt"), "short");
  EXPECT_THAT(dir_.names(), ElementsAre("a.txt"));
}

TEST_F(FileStore, CreatesMissingFolders) {
  const auto path = dir_ / "one" / "two" / "a.txt";
  writeTextFile(path, "deep");
  EXPECT_EQ(readTextFile(path), "deep");
}

TEST_F(FileStore, WritesLargeTextsInPieces) {
  // Three full chunks and five bytes more make four pieces.
  const std::string text(3 * kWriteChunkSize + 5, 'q');
  int pieces = 0;
  setWriteStageHook([&](WriteStage stage) { pieces += stage == WriteStage::ChunkWritten; });
  writeTextFile(dir_ / "big", text);
  EXPECT_EQ(pieces, 4);
  EXPECT_EQ(readTextFile(dir_ / "big"), text);
}

TEST_F(FileStore, GoesThroughEveryStageInOrder) {
  std::vector<WriteStage> stages;
  setWriteStageHook([&](WriteStage stage) { stages.push_back(stage); });
  writeTextFile(dir_ / "a.txt", "x");
  // The data is synced before the rename, so the name never points at content that is not yet on
  // disk. The folder is synced after it, which makes the rename itself last.
  EXPECT_THAT(stages, ElementsAre(WriteStage::TempCreated, WriteStage::ChunkWritten, WriteStage::TempSynced,
                                  WriteStage::TempClosed, WriteStage::Renamed, WriteStage::FolderSynced));
}

TEST_F(FileStore, TheTemporaryFileSitsBesideTheTarget) {
  std::vector<std::string> seen;
  setWriteStageHook([&](WriteStage stage) {
    // This is the last stage before the rename: the temporary file is complete and the target does
    // not exist yet, so one name is expected. A rename is atomic only within one file system,
    // hence the same folder.
    if (stage == WriteStage::TempClosed) seen = dir_.names();
  });
  writeTextFile(dir_ / "a.txt", "x");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].starts_with("a.txt.")) << seen[0];
  EXPECT_TRUE(seen[0].ends_with(".tmp")) << seen[0];
}

TEST_F(FileStore, AFailureBeforeTheRenameKeepsTheOldFileAndRemovesTheTemporary) {
  // The two later stages are left out because the new file is in place by then.
  for (WriteStage failing :
       {WriteStage::TempCreated, WriteStage::ChunkWritten, WriteStage::TempSynced, WriteStage::TempClosed}) {
    writeTextFile(dir_ / "a.txt", "old");
    setWriteStageHook([failing](WriteStage stage) {
      if (stage == failing) throw PlatformError("injected");
    });
    EXPECT_THROW(writeTextFile(dir_ / "a.txt", "new"), PlatformError);
    // The hook has to go before the next round, whose first write must succeed.
    setWriteStageHook({});
    EXPECT_EQ(readTextFile(dir_ / "a.txt"), "old");
    EXPECT_THAT(dir_.names(), ElementsAre("a.txt"));
  }
}

TEST_F(FileStore, AFailureBeforeTheRenameLeavesNoFileWhereThereWasNone) {
  setWriteStageHook([](WriteStage stage) {
    if (stage == WriteStage::TempSynced) throw PlatformError("injected");
  });
  EXPECT_THROW(writeTextFile(dir_ / "a.txt", "new"), PlatformError);
  EXPECT_TRUE(dir_.names().empty());
}

// A pid that runs no process: a child that has ended and been reaped.
pid_t EndedPid() {
  const pid_t pid = ::fork();
  // _exit skips the exit handlers and buffered output the child copied from the test process.
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  // The pid is free only after waitpid, since an ended child that is not reaped still counts as a
  // process. The system may hand the number out again later.
  return pid;
}

TEST_F(FileStore, AWriteRemovesTheTemporaryFilesKilledWritesOfTheSameFileLeft) {
  const std::string ended = std::to_string(EndedPid());
  const std::string self = std::to_string(::getpid());
  // The names are the target's name, the writer's pid, a dash, a number and ".tmp", as in
  // "a.txt.123-0.tmp".
  const std::vector<std::string> stale = {
      "a.txt." + ended + "-0.tmp",     // its writer is gone
      "a.txt." + self + "-99999.tmp",  // ours, but no write of ours holds it
  };
  // Each name breaks one condition for removal. The last two carry 0 and -1, which do not name a
  // single process and must not be taken for an ended writer.
  const std::vector<std::string> kept = {
      "a.txt." + std::to_string(::getppid()) + "-0.tmp",  // its writer runs: maybe mid-write
      "b.txt." + ended + "-0.tmp",                        // another file's
      "a.txt." + ended + "-0.tmp.old",                    // not our naming from here on
      "a.txt." + ended + ".tmp",
      "a.txt.x-0.tmp",
      "a.txt.0-0.tmp",
      "a.txt.-1-0.tmp",
  };
  for (const auto& names : {stale, kept}) {
    for (const std::string& name : names) std::ofstream(dir_ / name) << "left";
  }
  // One write does the whole clean-up, so afterwards the folder holds the kept names and the
  // target.
  writeTextFile(dir_ / "a.txt", "x");
  std::vector<std::string> expected = kept;
  expected.push_back("a.txt");
  EXPECT_THAT(dir_.names(), ::testing::UnorderedElementsAreArray(expected));
}

TEST_F(FileStore, AWriteKeepsTheTemporaryFileOfAWriteInProgress) {
  bool inner = false;
  setWriteStageHook([&](WriteStage stage) {
    // The inner write calls this hook too, and the flag stops it from starting a third. The
    // exchange runs only at TempClosed, so earlier stages do not use it up.
    if (stage != WriteStage::TempClosed || std::exchange(inner, true)) return;
    // The inner write cleans up while the outer temporary file is closed but not renamed. The
    // extra "." shows that a write in progress is recognised however its path is spelled.
    writeTextFile(dir_.path() / "." / "a.txt", "inner");  // the same file, spelled otherwise
  });
  writeTextFile(dir_ / "a.txt", "outer");  // its rename fails if the inner write took its file
  // The outer rename comes last, so its text wins.
  EXPECT_EQ(readTextFile(dir_ / "a.txt"), "outer");
  EXPECT_THAT(dir_.names(), ElementsAre("a.txt"));
}

TEST_F(FileStore, ATargetThatIsAFolderFailsCleanly) {
  // A file cannot be renamed over a folder, so this fails at the last step, when there is a
  // temporary file to remove.
  std::filesystem::create_directory(dir_ / "a.txt");
  try {
    writeTextFile(dir_ / "a.txt", "x");
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("STORAGE: Cannot replace '"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("a.txt"));
  }
  EXPECT_THAT(dir_.names(), ElementsAre("a.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "a.txt"));
}

TEST_F(FileStore, AParentThatIsAFileFailsCleanly) {
  writeTextFile(dir_ / "plain", "x");
  EXPECT_THROW(writeTextFile(dir_ / "plain" / "a.txt", "x"), PlatformError);
  EXPECT_THAT(dir_.names(), ElementsAre("plain"));
}

TEST_F(FileStore, AReadOnlyFolderFailsCleanly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  writeTextFile(dir_ / "a.txt", "old");
  // Without write permission on the folder no temporary file can be created, even though a.txt
  // itself is writable.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(writeTextFile(dir_ / "a.txt", "new"), PlatformError);
  // Restored before the fixture goes, since entries cannot be removed from a read-only folder.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(readTextFile(dir_ / "a.txt"), "old");
  EXPECT_THAT(dir_.names(), ElementsAre("a.txt"));
}

TEST_F(FileStore, ReadingAMissingFileOrAFolderThrows) {
  EXPECT_THROW(readTextFile(dir_ / "missing"), PlatformError);
  EXPECT_THROW(readTextFile(dir_.path()), PlatformError);
}

TEST_F(FileStore, ErrorsNameTheFileAndTheReason) {
  try {
    readTextFile(dir_ / "missing");
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "STORAGE: Cannot open '" + (dir_ / "missing").string() + "': No such file or directory");
  }
}

// Returns the message of the error, or "" when the read succeeds, so an unexpected success shows
// up as a mismatch.
std::string ReadError(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes) {
  try {
    readTextFile(path, maxBytes);
  } catch (const PlatformError& e) {
    return e.what();
  }
  return "";
}

// A device or a pipe would be read forever (or wait for a writer); each is refused by name.
TEST_F(FileStore, ReadingRefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0666), 0);
  // /dev/zero reports a size of 0, so a limit on the size alone would not stop it.
  const std::pair<std::filesystem::path, std::string> cases[] = {
      {dir_.path(), "a folder"}, {"/dev/zero", "a device"}, {dir_ / "pipe", "a pipe"}};
  for (const auto& [path, kind] : cases) {
    EXPECT_EQ(ReadError(path), "STORAGE: Cannot read '" + path.string() + "': not a regular file (" + kind + ")");
  }
}

TEST_F(FileStore, ReadingRefusesAFileOverTheLimitAndFollowsLinks) {
  writeTextFile(dir_ / "a.txt", "eleven byte");
  std::filesystem::create_symlink(dir_ / "a.txt", dir_ / "link");
  // The limit is inclusive: eleven bytes pass at 11 and fail at 10. The message names the link,
  // not the file behind it.
  EXPECT_EQ(readTextFile(dir_ / "link", 11), "eleven byte");
  EXPECT_EQ(ReadError(dir_ / "link", 10),
            "STORAGE: Cannot read '" + (dir_ / "link").string() + "': too large (11 bytes, more than 10)");
}

TEST_F(FileStore, ExistsOnlyForFiles) {
  EXPECT_FALSE(fileExists(dir_ / "a.txt"));
  writeTextFile(dir_ / "a.txt", "x");
  EXPECT_TRUE(fileExists(dir_ / "a.txt"));
  EXPECT_FALSE(fileExists(dir_.path()));
  // A path below a file gives false, not an exception.
  EXPECT_FALSE(fileExists(dir_ / "a.txt" / "below"));
}

TEST_F(FileStore, AppendsAndCreatesFolders) {
  const auto path = dir_ / "logs" / "lines.jsonl";
  appendTextFile(path, "one\n");
  appendTextFile(path, "two\n");
  EXPECT_EQ(readTextFile(path), "one\ntwo\n");
}

TEST_F(FileStore, AppendingRefusesWhatIsNotAFileWithoutBlocking) {
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);  // no reader: opening must not wait
  // The empty name yields the path of the folder itself.
  for (const char* name : {"", "pipe"}) {
    EXPECT_THROW(appendTextFile(dir_ / name, "x"), PlatformError) << name;
  }
}

TEST_F(FileStore, AppendingReplacesALinkInsteadOfFollowingIt) {
  writeTextFile(dir_ / "elsewhere", "keep");
  std::filesystem::create_symlink(dir_ / "elsewhere", dir_ / "lines");
  // Following this link would create "missing", which the last line rules out.
  std::filesystem::create_symlink(dir_ / "missing", dir_ / "dangling");
  for (const char* name : {"lines", "dangling"}) {
    appendTextFile(dir_ / name, "x\n");
    EXPECT_FALSE(std::filesystem::is_symlink(dir_ / name)) << name;
    // The new file holds the added line alone; nothing is copied from the link's target.
    EXPECT_EQ(readTextFile(dir_ / name), "x\n") << name;
  }
  EXPECT_EQ(readTextFile(dir_ / "elsewhere"), "keep");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

// The file size limit gives a real short write from the kernel, as a full disk
// does; in a child, so the limit stays there.
TEST_F(FileStore, AnAppendCutShortIsTakenBackWhole) {
  const auto path = dir_ / "lines.jsonl";
  appendTextFile(path, "one\n");
  // The returned number becomes the child's exit status, so 4, 5 or 6 tells which step went wrong.
  const int status = test_support::inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    // Four bytes are in the file already, so a limit of 10 lets through 6 of the 16. With SIGXFSZ
    // ignored, the write past the limit returns an error instead of ending the child.
    const rlimit limit{.rlim_cur = 10, .rlim_max = 10};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    try {
      appendTextFile(path, "a line too long\n");
      return 5;
    } catch (const PlatformError& e) {
      if (std::string(e.what()).find("only 6 of 16 bytes") == std::string::npos) return 6;
    }
    // Four and four bytes make eight, under the limit; had the six stayed, there would be no room.
    appendTextFile(path, "two\n");  // still fits: the cut piece no longer counts
    return 0;
  });
  // The exit status means something only if the child was not ended by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readTextFile(path), "one\ntwo\n");
}

}  // namespace
}  // namespace engine
