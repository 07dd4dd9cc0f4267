// The progress service: the first read on creation, what it writes, and that a damaged or
// foreign file costs the player nothing but the progress in it.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/storage/cipher.h"
#include "engine/storage/platform_error.h"
#include "shell_fixture.h"
#include "spellstride/shell/DES.h"

namespace {

using shell_test::ShellTest;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the UserPreferences service against real save files and checks its record, the files and
// the log. The service reads the file and the key setting when it is created, so a test prepares
// both before its first call to required() or before making a World of its own. From then on the
// record lives in memory and reaches the disk only through a save or Clear. After a failed read
// the service starts from an empty record, and the first save moves the old file aside before
// writing.
class UserPreferencesTest : public ShellTest {
 protected:
  void WriteRaw(std::string_view text) { engine::writeTextFile(SaveFile(), text); }
  std::filesystem::path Unreadable() const { return dir_ / "userPreferences.dat.unreadable"; }
};

TEST_F(UserPreferencesTest, AFreshInstallStartsAtLevelZeroAndWritesNothing) {
  UserPreferences& prefs = UserPreferences::required();
  EXPECT_EQ(prefs.playerData, PlayerData{});
  EXPECT_TRUE(log_.contains("User Preferences not exists"));
  EXPECT_TRUE(log_.texts(engine::LogLevel::Error).empty());
  // Running frames must not write either: a file appears only when something saves.
  Steps(3);
  EXPECT_FALSE(engine::fileExists(SaveFile()));
  EXPECT_EQ(prefs.FilePath(), dir_ / "userPreferences.dat");
}

TEST_F(UserPreferencesTest, TheSavedRecordIsReadOnceOnCreation) {
  WriteSave({.level = 3, .Money = 40});
  UserPreferences& prefs = UserPreferences::required();
  EXPECT_EQ(prefs.playerData, (PlayerData{.level = 3, .Money = 40}));
  WriteSave({.level = 4, .Money = 0});  // later changes to the file are not read
  // The same service is returned with the record it first read, so the 4 now on disk does not
  // show.
  EXPECT_EQ(UserPreferences::required().playerData.level, 3);
  EXPECT_FALSE(log_.contains("User Preferences not exists"));
}

TEST_F(UserPreferencesTest, SaveLocalWritesTheKnownTextAndClearWritesANewRecord) {
  UserPreferences& prefs = UserPreferences::required();
  prefs.playerData.level = 3;
  prefs.SaveLocal();
  EXPECT_EQ(engine::readTextFile(SaveFile()), "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha");
  prefs.playerData.Money = 12;
  // Clear writes by itself, so the file changes with no SaveLocal after it.
  prefs.Clear();
  EXPECT_EQ(prefs.playerData, PlayerData{});
  EXPECT_EQ(engine::readTextFile(SaveFile()), "MHY3quNDpiNL0OS2dEibbM382vm1j9h0");
}

TEST_F(UserPreferencesTest, EveryDamagedFileGivesLevelZeroOneErrorLineAndIsKeptAsideAtTheNextSave) {
  const std::string good = "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha";
  // The last case nests 60,000 arrays, enough to exhaust the stack of a parser that calls itself
  // for each level. It has to end as an ordinary read error like the others.
  const std::string damaged[] = {
      "",                                                            // empty
      good.substr(0, 20),                                            // truncated
      "MHY3quNDpiOit4xL*yXipN0Q07vwd8Ha",                            // not Base64
      DES::EncryptToBase64(R"({"level":3,"Money":0})", "Zz9!Zz9!"),  // another key
      DES::EncryptToBase64("level=3", std::string(DefaultDESKey)),   // not JSON
      DES::EncryptToBase64(                                          // crafted, 60,000 deep: the default key is public
          R"({"level":3,"x":)" + std::string(60000, '[') + std::string(60000, ']') + "}", std::string(DefaultDESKey)),
  };
  for (const std::string& text : damaged) {
    log_.clear();
    // Without this the copy from the previous case would hold the name, and this one would go to a
    // numbered name instead. The log is cleared for the same reason: the counts below are per
    // case.
    std::filesystem::remove(Unreadable());
    WriteRaw(text);
    {
      // A world of its own gives each case a new service that reads the file just written. It is
      // gone before the files are checked after the block.
      engine::World world;
      UserPreferences* prefs = UserPreferences::instance();
      ASSERT_NE(prefs, nullptr);
      EXPECT_EQ(prefs->playerData, PlayerData{}) << "'" << text << "'";
      const auto errors = log_.texts(engine::LogLevel::Error);
      ASSERT_EQ(errors.size(), 1u) << "'" << text << "'";
      EXPECT_THAT(errors[0], HasSubstr("SAVE: Cannot read the progress in '" + SaveFile().string() + "'"));
      EXPECT_FALSE(prefs->LoadProblem().empty());
      for (int i = 0; i < 3; ++i) world.step(shell_test::kFrame);  // the game goes on
      // Still the damaged text: neither the failed read nor the frames touched it.
      EXPECT_EQ(engine::readTextFile(SaveFile()), text);
      prefs->SaveLocal();  // the first write keeps it aside
      prefs->SaveLocal();  // later ones replace only the game's own save
    }
    EXPECT_EQ(ReadSave(), PlayerData{});
    EXPECT_EQ(engine::readTextFile(Unreadable()), text);
    // Two saves but one message, since after the first the file in place is the game's own.
    EXPECT_EQ(log_.count("SAVE: The save file that could not be read is kept as '" + Unreadable().string() + "'"), 1);
  }
}

// A run under a mistyped key, then one under the right key again: each keeps the file it
// could not read under a name of its own, so the real progress is still in the first.
TEST_F(UserPreferencesTest, ProgressUnderAMistypedKeyIsKeptAsideNotLost) {
  const std::string rightKey = "Ab3$Ef7!";
  savePlayerData(SaveFile(), rightKey, {.level = 3, .Money = 0});
  // One launch of the game. The variable is set before the world is made, because the service
  // needs the key for its first read, and the world ends with the call. Both runs start at level
  // 0, as neither can read what it finds.
  const auto playUntilLevel = [&](const char* key, int level) {
    ::setenv(DESKeyVariable, key, 1);
    engine::World world;
    UserPreferences* prefs = UserPreferences::instance();
    ASSERT_NE(prefs, nullptr);
    EXPECT_EQ(prefs->playerData.level, 0) << key;
    prefs->playerData.level = level;
    prefs->SaveLocal();
  };
  playUntilLevel("Ab3$Ef7", 1);  // one character short: the default key stands in
  playUntilLevel(rightKey.c_str(), 2);
  ::unsetenv(DESKeyVariable);
  // The first run moves the level 3 file to the plain name and saves level 1 under the default
  // key. The second cannot read that, moves it to the name ending in .1 and saves level 2 under
  // the right key.
  EXPECT_EQ(loadPlayerData(SaveFile(), rightKey), (PlayerData{.level = 2, .Money = 0}));
  EXPECT_EQ(loadPlayerData(Unreadable(), rightKey), (PlayerData{.level = 3, .Money = 0}));
  const std::filesystem::path second = Unreadable().string() + ".1";
  EXPECT_EQ(loadPlayerData(second, std::string(DefaultDESKey)), (PlayerData{.level = 1, .Money = 0}));
  EXPECT_EQ(log_.count("SAVE: The save file that could not be read is kept as '" + second.string() + "'"), 1);
}

TEST_F(UserPreferencesTest, ADamagedFileThatCannotBeKeptAsideIsNotWrittenOver) {
  WriteRaw("damaged");
  // Folders with something in them block all the names a copy could take, including the last one,
  // which is otherwise replaced.
  for (int copy = 0; copy < MaxUnreadableSaveCopies; ++copy)
    std::filesystem::create_directories(unreadableSavePath(SaveFile(), copy) / "in the way");
  engine::World world;
  UserPreferences* prefs = UserPreferences::instance();
  ASSERT_NE(prefs, nullptr);
  prefs->playerData.level = 1;
  // With no place for the old file the save gives up before writing, and reports it by returning
  // false and logging instead of throwing.
  EXPECT_FALSE(prefs->SaveLocalOrLog());
  EXPECT_EQ(engine::readTextFile(SaveFile()), "damaged");
  EXPECT_EQ(log_.count("SAVE: The progress was not saved: SAVE: Cannot keep the unreadable"), 1);
}

TEST_F(UserPreferencesTest, TheKeySettingIsUsedAndNeverLogged) {
  ::setenv(DESKeyVariable, "Ab3$Ef7!", 1);
  UserPreferences& prefs = UserPreferences::required();
  prefs.playerData.level = 9;
  prefs.SaveLocal();
  ::unsetenv(DESKeyVariable);
  // The variable is unset by now and the key is passed in directly, so a successful load proves
  // the save was made under it.
  EXPECT_EQ(loadPlayerData(SaveFile(), "Ab3$Ef7!"), (PlayerData{.level = 9, .Money = 0}));
  for (const auto& line : log_.lines()) EXPECT_THAT(line.text, Not(HasSubstr("Ab3$Ef7!")));
}

TEST_F(UserPreferencesTest, ABadKeySettingFallsBackToTheDefaultWithAWarningThatHidesIt) {
  ::setenv(DESKeyVariable, "tooLongKey", 1);
  // The setting has ten characters where the key needs eight.
  UserPreferences::required().SaveLocal();
  ::unsetenv(DESKeyVariable);
  // ReadSave uses the default key, so this shows which key the save was written with.
  EXPECT_EQ(ReadSave(), PlayerData{});
  const auto warnings = log_.texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], HasSubstr("using the default key"));
  EXPECT_THAT(warnings[0], Not(HasSubstr("tooLongKey")));
}

TEST_F(UserPreferencesTest, AFailedWriteKeepsTheRecordAndTheOldFile) {
  WriteSave({.level = 2, .Money = 5});
  UserPreferences& prefs = UserPreferences::required();
  prefs.playerData.level = 3;
  // Fails the write once data has gone out, like a disk filling up. The old file survives only if
  // new data goes elsewhere first and replaces it at the end. The hook is not tied to this test's
  // world, so it is cleared before the test ends.
  engine::setWriteStageHook([](engine::WriteStage stage) {
    if (stage == engine::WriteStage::ChunkWritten) throw engine::PlatformError("STORAGE: No space left on device");
  });
  EXPECT_THROW(prefs.SaveLocal(), engine::PlatformError);
  // The same failure as above, turned into false and a log line. SaveLocal just throws, which is
  // why the line is counted once.
  EXPECT_FALSE(prefs.SaveLocalOrLog());
  engine::setWriteStageHook({});
  // The change stays in memory, so a later save can still write it.
  EXPECT_EQ(prefs.playerData.level, 3);
  EXPECT_EQ(ReadSave(), (PlayerData{.level = 2, .Money = 5}));
  EXPECT_EQ(log_.count("SAVE: The progress was not saved: STORAGE: No space left on device"), 1);
}

TEST_F(UserPreferencesTest, TheFileNameIsAFieldAppendedToTheDataDirectory) {
  auto& holder = world_.createObject("Prefs");
  UserPreferences& prefs = holder.addComponent<UserPreferences>();
  // Set after the component was created, so the path must be worked out at the save and not fixed
  // at creation.
  prefs.userPreferencesFile = "/other.dat";
  prefs.SaveLocal();
  EXPECT_TRUE(engine::fileExists(dir_ / "other.dat"));
}

}  // namespace
