// What the game writes, the progress file, the best results and the GesturesData asset, under
// a full disk, an injected write failure and a process killed mid-write: the old data stays.
#include "../support/child_process.h"
#include "../support/temp_dir.h"
#include "engine/core/asset_store.h"
#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "small_disk.h"
#include "spellstride/gesture/GesturesData.h"
#include "spellstride/gesture/register_gesture.h"
#include "spellstride/shell/BestResults.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using engine::WriteStage;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing with a non-empty original
// also catches a file that has vanished.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Renamed is left out on purpose: at these four stages the old file must still be in place, while
// after the rename the new one is, which the kill test checks on its own.
constexpr WriteStage kBeforeRename[] = {WriteStage::TempCreated, WriteStage::ChunkWritten, WriteStage::TempSynced,
                                        WriteStage::TempClosed};

// The GesturesData asset in an asset folder of its own, loaded through the engine's store,
// with one template fewer than on disk so that a save would change the file.
class GesturesDataWrite : public ::testing::Test {
 protected:
  // The order matters: the bytes are kept before any save can touch the file, and the template is
  // dropped only from the loaded object. root() is virtual and called from here rather than from a
  // constructor, so a derived fixture moves the whole setup to its own folder.
  void SetUp() override {
    registerGestureTypes();
    fs::create_directories(root() / "Resources");
    fs::copy_file(fs::path(SPELLSTRIDE_ASSETS_DIR) / "Resources/GesturesData.json", file());
    original_ = bytesOf(file());
    store_ = std::make_unique<engine::AssetStore>(root());
    data_ = store_->load<GesturesData>("Resources/GesturesData");
    ASSERT_TRUE(data_);
    ASSERT_FALSE(data_->RawTemplates.empty());
    data_->RawTemplates.pop_back();
  }
  // The hook is not part of the store, so it would outlive this fixture; clearing it here also
  // covers a test that an ASSERT ends early.
  void TearDown() override { engine::setWriteStageHook({}); }

  virtual fs::path root() const { return dir_.path(); }
  fs::path file() const { return root() / "Resources/GesturesData.json"; }
  // Directory order is unspecified, which is harmless here because callers compare with a list of
  // one name.
  std::vector<std::string> resourceNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / "Resources")) names.push_back(entry.path().filename());
    return names;
  }
  // A store of its own makes the count come from the file and not from the object the test has
  // changed. A file that does not load counts as 0, so a torn one fails the comparison.
  std::size_t templatesOnDisk() const {
    engine::AssetStore fresh(root());
    const auto loaded = fresh.load<GesturesData>("Resources/GesturesData");
    return loaded ? loaded->RawTemplates.size() : 0;
  }

  test_support::TempDir dir_;
  std::unique_ptr<engine::AssetStore> store_;
  std::shared_ptr<GesturesData> data_;
  std::string original_;
};

TEST_F(GesturesDataWrite, AnInjectedFailureAtAnyStageBeforeTheRenameKeepsTheOldFile) {
  for (WriteStage stage : kBeforeRename) {
    // Stages other than the chosen one pass untouched, so each round fails at exactly one point of
    // the write.
    engine::setWriteStageHook([stage](WriteStage reached) {
      if (reached == stage) throw engine::PlatformError("STORAGE: injected: No space left on device");
    });
    // A new capture each round keeps the count of one error line per stage.
    engine::LogCapture log;
    EXPECT_FALSE(store_->save(*data_)) << static_cast<int>(stage);
    engine::setWriteStageHook({});
    EXPECT_EQ(log.texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.contains("Resources/GesturesData: could not be saved")) << static_cast<int>(stage);
    EXPECT_EQ(bytesOf(file()), original_) << static_cast<int>(stage);
    EXPECT_EQ(resourceNames(), std::vector<std::string>{"GesturesData.json"});
  }
  EXPECT_TRUE(store_->save(*data_));  // the store is not left broken by the failures
  EXPECT_EQ(templatesOnDisk(), data_->RawTemplates.size());
}

TEST_F(GesturesDataWrite, AProcessKilledMidWriteLeavesTheOldFileOrTheNewOneWhole) {
  const std::size_t before = templatesOnDisk();
  for (WriteStage stage : kBeforeRename) {
    // The kill has to happen in a child, or it would end the test run itself; the hook is set
    // there too, so the parent's later saves run without it.
    const int status = test_support::inChild([&] {
      engine::setWriteStageHook([stage](WriteStage reached) {
        if (reached == stage) ::raise(SIGKILL);
      });
      store_->save(*data_);
      return 0;
    });
    // A stage that is never reached lets the child return 0, a normal exit, and fails here instead
    // of passing unnoticed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << static_cast<int>(stage);
    // Folder names are not compared in this loop: SIGKILL allows no cleanup, so a temporary may
    // still lie beside the old file.
    EXPECT_EQ(bytesOf(file()), original_) << static_cast<int>(stage);
  }
  const int status = test_support::inChild([&] {
    engine::setWriteStageHook([](WriteStage reached) {
      if (reached == WriteStage::Renamed) ::raise(SIGKILL);
    });
    store_->save(*data_);
    return 0;
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  // With 12 templates on disk, before is 12 and the object holds 11, so 11 shows that the new file
  // is in place and loads.
  EXPECT_EQ(templatesOnDisk(), before - 1);  // renamed before the kill: the new file, whole
  EXPECT_TRUE(store_->save(*data_));         // and the next save sweeps the killed ones' files
  EXPECT_EQ(resourceNames(), std::vector<std::string>{"GesturesData.json"});
}

// The same on a real disk that is full: the kernel's own "No space left on device".
class GesturesDataOnAFullDisk : public GesturesDataWrite {
 protected:
  void SetUp() override {
    // A failed mount still leaves an ordinary folder at that path, so going on would test the
    // wrong disk. The skip returns before the base setup and the test body does not run.
    if (!disk_.mounted()) GTEST_SKIP() << disk_.whyNot();
    GesturesDataWrite::SetUp();
  }
  fs::path root() const override { return disk_.path(); }

  // Must be declared before disk_: the mount needs this folder, and members are destroyed in
  // reverse, so the disk is unmounted before its parent folder is removed.
  test_support::TempDir mountPoint_;
  test_support::SmallDisk disk_{mountPoint_.path() / "disk", 4 << 20};  // room for the shipped templates
};

TEST_F(GesturesDataOnAFullDisk, KeepsTheOldFileAndSaysTheDiskIsFull) {
  // Filling comes after the setup has copied and loaded the asset, which need the room. The filler
  // lies in the root, outside the Resources folder whose names are checked below.
  disk_.fill();
  engine::LogCapture log;
  EXPECT_FALSE(store_->save(*data_));
  EXPECT_TRUE(log.contains("No space left on device"));
  EXPECT_EQ(bytesOf(file()), original_);
  EXPECT_EQ(resourceNames(), std::vector<std::string>{"GesturesData.json"});
}

TEST(ProgressOnAFullDisk, KeepsTheOldSaveAndSaysTheDiskIsFull) {
  test_support::TempDir mountPoint;
  test_support::SmallDisk disk(mountPoint.path() / "disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const fs::path file = userPreferencesPath(disk.path());
  const std::string key(DefaultDESKey);
  // This save has to succeed while there is room: it is the old state that must survive.
  savePlayerData(file, key, PlayerData{.level = 2, .Money = 7});
  disk.fill();
  try {
    savePlayerData(file, key, PlayerData{.level = 3, .Money = 7});
    // Reached only when the save does not throw.
    ADD_FAILURE() << "a save on a full disk reported success";
  } catch (const engine::PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
  }
  EXPECT_EQ(loadPlayerData(file, key), (PlayerData{.level = 2, .Money = 7}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(disk.path())) names.push_back(entry.path().filename());
  // Directory order is unspecified, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"filler", "userPreferences.dat"}));  // no temporary left
}

TEST(BestResultsOnAFullDisk, KeepTheOldRecordAndSayTheDiskIsFullInOneLine) {
  test_support::TempDir mountPoint;
  test_support::SmallDisk disk(mountPoint.path() / "disk", 64 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.whyNot();
  const fs::path file = bestResultsPath(disk.path());
  BestResults best(file);
  best.record(0, {.seconds = 19.9, .firstStrokeCasts = 2, .hitsTaken = 0, .stars = 3});
  const std::string before = bytesOf(file);
  disk.fill();
  // Capturing starts after the first result is stored, so the single error line belongs to the
  // failing record alone.
  engine::LogCapture log;
  EXPECT_FALSE(best.record(1, {.seconds = 27.4, .firstStrokeCasts = 3, .hitsTaken = 0, .stars = 3}));
  const auto errors = log.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No space left on device"), std::string::npos) << errors[0];
  EXPECT_EQ(bytesOf(file), before);
  EXPECT_EQ(best.table().size(), 2u);  // play goes on with the record in memory
}

}  // namespace
