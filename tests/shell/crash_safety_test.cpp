// A save interrupted anywhere, by a crash or a failing write, leaves the old
// record or the new one: never a damaged, empty or missing save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../support/child_process.h"
#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

namespace {

using engine::WriteStage;
using test_support::TempDir;

const std::string kKey(DefaultDESKey);
const PlayerData kOld{.level = 4, .Money = 10};
const PlayerData kNew{.level = 5, .Money = 10};

bool KilledBySigkill(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

class CrashSafety : public ::testing::Test {
 protected:
  void TearDown() override { engine::setWriteStageHook({}); }

  // No temporary file may outlive a write that failed without a crash.
  void ExpectOnlyTheSave() { EXPECT_EQ(dir_.names(), std::vector<std::string>{"userPreferences.dat"}); }

  // Saves kNew in a child process that is killed when the write reaches `stage`.
  int SaveNewAndDieAt(WriteStage stage) {
    return test_support::inChild([&] {
      engine::setWriteStageHook([stage](WriteStage reached) {
        if (reached == stage) ::raise(SIGKILL);
      });
      savePlayerData(file_, kKey, kNew);
      return 0;
    });
  }

  TempDir dir_;
  std::filesystem::path file_ = userPreferencesPath(dir_.path());
};

constexpr WriteStage kBeforeRename[] = {WriteStage::TempCreated, WriteStage::ChunkWritten, WriteStage::TempSynced,
                                        WriteStage::TempClosed};
constexpr WriteStage kAfterRename[] = {WriteStage::Renamed, WriteStage::FolderSynced};

TEST_F(CrashSafety, AProcessKilledBeforeTheRenameLeavesTheOldSave) {
  for (WriteStage stage : kBeforeRename) {
    savePlayerData(file_, kKey, kOld);
    ASSERT_TRUE(KilledBySigkill(SaveNewAndDieAt(stage))) << static_cast<int>(stage);
    EXPECT_EQ(loadPlayerData(file_, kKey), kOld) << static_cast<int>(stage);
  }
  savePlayerData(file_, kKey, kNew);  // the next save sweeps what the killed ones left
  ExpectOnlyTheSave();
}

TEST_F(CrashSafety, AProcessKilledAfterTheRenameLeavesTheNewSave) {
  for (WriteStage stage : kAfterRename) {
    savePlayerData(file_, kKey, kOld);
    ASSERT_TRUE(KilledBySigkill(SaveNewAndDieAt(stage))) << static_cast<int>(stage);
    EXPECT_EQ(loadPlayerData(file_, kKey), kNew) << static_cast<int>(stage);
  }
}

TEST_F(CrashSafety, AFirstSaveKilledMidwayLeavesNoSaveRatherThanABrokenOne) {
  for (WriteStage stage : kBeforeRename) {
    ASSERT_TRUE(KilledBySigkill(SaveNewAndDieAt(stage))) << static_cast<int>(stage);
    EXPECT_EQ(loadPlayerData(file_, kKey), std::nullopt) << static_cast<int>(stage);
  }
}

// Kills a process that saves two records by turns, at whatever moment the
// clock gives, many times over.
TEST_F(CrashSafety, KillsAtRandomMomentsLeaveOneWholeRecord) {
  savePlayerData(file_, kKey, kOld);
  for (int round = 0; round < 30; ++round) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      for (int i = 0;; ++i) {
        try {
          savePlayerData(file_, kKey, i % 2 == 0 ? kNew : kOld);
        } catch (...) {
          ::_exit(3);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(150 * round + 50));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(KilledBySigkill(status)) << "round " << round;
    const std::optional<PlayerData> loaded = loadPlayerData(file_, kKey);
    ASSERT_TRUE(loaded == kOld || loaded == kNew) << "round " << round;
  }
}

TEST_F(CrashSafety, AnInjectedFailureBeforeTheRenameKeepsTheOldSave) {
  for (WriteStage stage : kBeforeRename) {
    savePlayerData(file_, kKey, kOld);
    engine::setWriteStageHook([stage](WriteStage reached) {
      if (reached == stage) throw engine::PlatformError("STORAGE: injected: No space left on device");
    });
    EXPECT_THROW(savePlayerData(file_, kKey, kNew), engine::PlatformError);
    engine::setWriteStageHook({});
    EXPECT_EQ(loadPlayerData(file_, kKey), kOld);
    ExpectOnlyTheSave();
  }
}

// A real write error from the kernel: the file size limit stands in for a
// full disk, in a child so the limit stays there.
TEST_F(CrashSafety, ADiskThatFillsUpMidWriteKeepsTheOldSave) {
  savePlayerData(file_, kKey, kOld);
  const int status = test_support::inChild([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{.rlim_cur = 10, .rlim_max = 10};  // a save is 32 bytes
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    try {
      savePlayerData(file_, kKey, kNew);
    } catch (const engine::PlatformError& e) {
      return std::string(e.what()).find("File too large") != std::string::npos ? 0 : 5;
    }
    return 6;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(loadPlayerData(file_, kKey), kOld);
  ExpectOnlyTheSave();
}

TEST_F(CrashSafety, AReadOnlyDataDirectoryKeepsTheOldSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  savePlayerData(file_, kKey, kOld);
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(savePlayerData(file_, kKey, kNew), engine::PlatformError);
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(loadPlayerData(file_, kKey), kOld);
  ExpectOnlyTheSave();
}

}  // namespace
