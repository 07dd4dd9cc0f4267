// The progress file: its exact text, loading it back, and every damaged file.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "engine/storage/cipher.h"
#include "engine/storage/file_store.h"
#include "engine/storage/platform_error.h"
#include "spellstride/shell/DES.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

namespace {

using test_support::TempDir;

// Saves and loads player records through real files in a temporary directory, and checks the
// stored text as well as the values. A record goes out as JSON, encrypted with DES and written as
// Base64; loading undoes those steps and gives the record, nothing when there is no file, or a
// PlatformError that leaves the file as it was. The later tests move unreadable saves aside under
// numbered names, where the outcome depends on which names are already taken. Every test has a
// directory of its own, so no file carries over.
const std::string kKey(DefaultDESKey);

class SavedProgress : public ::testing::Test {
 protected:
  // Bypasses the cipher, so a test can put any bytes in the place of a save.
  void WriteRaw(std::string_view text) { engine::writeTextFile(file_, text); }

  TempDir dir_;
  // Has to stay below dir_, whose path its initialiser uses.
  std::filesystem::path file_ = userPreferencesPath(dir_.path());
};

TEST_F(SavedProgress, TheFileNameIsAppendedToTheDataDirectory) {
  EXPECT_EQ(userPreferencesPath("/data/spellstride"), "/data/spellstride/userPreferences.dat");
  // The names start with a slash, so they must be joined as text: the path operator / would take
  // "/other.dat" as absolute and drop "/data".
  EXPECT_EQ(userPreferencesPath("/data", "/other.dat"), "/data/other.dat");
}

TEST_F(SavedProgress, NoFileMeansNoRecord) {
  EXPECT_EQ(loadPlayerData(file_, kKey), std::nullopt);
  EXPECT_FALSE(engine::fileExists(file_));
}

TEST_F(SavedProgress, LevelThreeIsSavedAsTheKnownTextWithNoLineBreak) {
  savePlayerData(file_, kKey, {.level = 3, .Money = 0});
  // The JSON {"level":3,"Money":0} has 21 characters, padded to 24 bytes (three cipher blocks),
  // which is 32 characters of Base64.
  EXPECT_EQ(engine::readTextFile(file_), "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha");
  EXPECT_EQ(loadPlayerData(file_, kKey), (PlayerData{.level = 3, .Money = 0}));
}

TEST_F(SavedProgress, SavingCreatesTheDataDirectory) {
  const auto file = userPreferencesPath(dir_ / "not" / "yet");
  savePlayerData(file, kKey, {.level = 1, .Money = 2});
  EXPECT_EQ(loadPlayerData(file, kKey), (PlayerData{.level = 1, .Money = 2}));
}

TEST_F(SavedProgress, ASaveReplacesTheWholeFile) {
  // A longer record first: 40 characters of JSON become 48 bytes and 64 of Base64. If the second
  // save only wrote over the start, the size would stay 64 instead of 32.
  savePlayerData(file_, kKey, {.level = 2147483647, .Money = -2147483648});
  savePlayerData(file_, kKey, {.level = 1, .Money = 0});
  EXPECT_EQ(engine::readTextFile(file_).size(), 32u);
  EXPECT_EQ(loadPlayerData(file_, kKey), (PlayerData{.level = 1, .Money = 0}));
  // No temporary file may be left beside the save either.
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"userPreferences.dat"});
}

TEST_F(SavedProgress, ALongRecordStaysOnOneLine) {
  // Both fields at the 32-bit minimum give 41 characters of JSON, padded to 48 bytes and so 64 of
  // Base64.
  savePlayerData(file_, kKey, {.level = -2147483648, .Money = -2147483648});
  const std::string text = engine::readTextFile(file_);
  EXPECT_EQ(text.size(), 64u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST_F(SavedProgress, ARecordWithOnlyTheLevelLoadsWithMoneyZero) {
  // These 16 characters of JSON fill two blocks exactly, so the third block is nothing but padding
  // and must be removed whole.
  WriteRaw("MHY3quNDpiP2XNVTzRdXhhroWkaN7JPt");  // {"level":123456}
  EXPECT_EQ(loadPlayerData(file_, kKey), (PlayerData{.level = 123456, .Money = 0}));
}

TEST_F(SavedProgress, WhiteSpaceInsideTheTextIsSkipped) {
  WriteRaw(" MHY3quNDpiOi\r\nt4xLcyXi\tpN0Q07vwd8Ha\n");
  EXPECT_EQ(loadPlayerData(file_, kKey), (PlayerData{.level = 3, .Money = 0}));
}

TEST_F(SavedProgress, AnotherKeyReadsItsOwnFile) {
  savePlayerData(file_, "A1b2C3d4", {.level = 8, .Money = 1});
  EXPECT_EQ(loadPlayerData(file_, "A1b2C3d4"), (PlayerData{.level = 8, .Money = 1}));
}

// Cuts the cipher bytes and encodes them again, so the Base64 stays valid and the fault shows up
// only after decoding.
std::string TruncatedToBlocks(std::string_view base64, std::size_t bytes) {
  engine::Bytes cipher = engine::base64_decode(base64);
  cipher.resize(bytes);
  return engine::base64_encode(cipher);
}

TEST_F(SavedProgress, DamagedFilesThrowAndStayAsTheyAre) {
  const std::string good = "MHY3quNDpiOit4xLcyXipN0Q07vwd8Ha";
  // The cases break one layer after another: Base64, block length, padding, JSON, then the field's
  // value. For example, 28 characters decode to 21 bytes, two blocks and a piece, and the
  // 44-character text to 33, one byte past the fourth block. The literal with \xFF is split
  // because a hex escape swallows the hex digits after it and would take in the 1.
  const std::string damaged[] = {
      "",                                                // empty
      " \r\n",                                           // white space only
      "MHY3quNDpiOit4xL*yXipN0Q07vwd8Ha",                // not Base64
      good.substr(0, 31),                                // cut inside a group
      good.substr(0, 28),                                // cut inside a cipher block
      TruncatedToBlocks(good, 16),                       // cut at a block: the padding is gone
      "MHY3quNDpiOit4xLcyXipN0Q07vwd8HaMHY3quNDpiOi",    // bytes past the last block
      "NHY3quNDpiOit4xLcyXipN0Q07vwd8Ha",                // one bit flipped in the first block
      "MHY3quNDpiOit4xLcyXipN0Q07vwd8Hb",                // last byte changed: bad padding
      DES::EncryptToBase64("hello", kKey),               // not JSON
      DES::EncryptToBase64("[3,0]", kKey),               // JSON, not an object
      DES::EncryptToBase64(R"({"level":"3"})", kKey),    // not a number
      DES::EncryptToBase64(R"({"level":3.5})", kKey),    // not whole
      DES::EncryptToBase64(R"({"level":3,"Mon)", kKey),  // cut JSON
      DES::EncryptToBase64(R"({"level":1e999})", kKey),  // a number beyond a double
      DES::EncryptToBase64("{\"level\":\xFF"
                           "1}",
                           kKey),  // not UTF-8, in the value
  };
  for (const std::string& text : damaged) {
    WriteRaw(text);
    EXPECT_THROW(loadPlayerData(file_, kKey), engine::PlatformError) << "'" << text << "'";
    EXPECT_EQ(engine::readTextFile(file_), text);
  }
}

TEST_F(SavedProgress, BytesThatAreNotUtf8InKeysTheGameIgnoresCostNothing) {
  // The bad bytes sit in a value, in a key, and in both a key and a nested array. The overlong
  // pair must not make its key pass for "level", or the 7 would replace the 1. Bad bytes in the
  // value of level itself are an error, as the damaged files above show.
  const std::string files[] = {
      DES::EncryptToBase64("{\"name\":\"\xFF\",\"level\":1}", kKey),
      DES::EncryptToBase64("{\"level\":1,\"lev\xC0\xAFl\":7}", kKey),  // an overlong byte pair
      DES::EncryptToBase64("{\"\xE2\x82\":[\"\xED\xA0\x80\"],\"level\":1}", kKey),
  };
  for (const std::string& text : files) {
    WriteRaw(text);
    EXPECT_EQ(loadPlayerData(file_, kKey), (PlayerData{.level = 1, .Money = 0})) << text;
  }
}

TEST_F(SavedProgress, AFileUnderAnotherKeyThrows) {
  savePlayerData(file_, "Zz9!Zz9!", {.level = 3, .Money = 0});
  EXPECT_THROW(loadPlayerData(file_, kKey), engine::PlatformError);
  // The same mismatch the other way round: a file under the usual key, read with a foreign one.
  savePlayerData(file_, kKey, {.level = 3, .Money = 0});
  EXPECT_THROW(loadPlayerData(file_, "qz7mk2wy"), engine::PlatformError);
}

TEST_F(SavedProgress, ErrorsNameTheFileAndTheStep) {
  // The asterisk is the seventeenth character, so the message gives offset 16, counted from zero,
  // and its code 0x2A.
  WriteRaw("MHY3quNDpiOit4xL*yXipN0Q07vwd8Ha");
  try {
    loadPlayerData(file_, kKey);
    FAIL();
  } catch (const engine::PlatformError& e) {
    EXPECT_EQ(std::string(e.what()), "SAVE: Cannot read the progress in '" + file_.string() +
                                         "': BASE64: Character 0x2A at offset 16 is not Base64");
  }
}

// Each step writes a save no key reads and keeps it aside; `kept` is the name it must go to.
TEST_F(SavedProgress, UnreadableSavesAreKeptTheFirstNeverWrittenOver) {
  const auto copy = [&](int n) { return unreadableSavePath(file_, n); };
  EXPECT_EQ(copy(0), dir_ / "userPreferences.dat.unreadable");
  EXPECT_EQ(copy(3), dir_ / "userPreferences.dat.unreadable.3");
  EXPECT_EQ(keepUnreadableSave(file_), std::nullopt);  // nothing there, nothing kept
  // The steps build on each other, since the copies from earlier ones stay in the directory.
  // Numbers run from 0 to 9, and 0 stands for the name without a suffix.
  const struct {
    std::string text;
    int kept;
  } steps[] = {
      {"the real progress", 0}, {"second", 1}, {"third", 2},
      {"second", 1},  // the same bytes as a kept copy: no new copy
      {"4", 3},       {"5", 4}, {"6", 5}, {"7", 6}, {"8", 7}, {"9", 8}, {"10", 9},
      {"11", 9},  // every name taken: the last is replaced, the first stays
      {"12", 9},
  };
  for (const auto& step : steps) {
    WriteRaw(step.text);
    // Asked before the move, because keepUnreadableSave takes the file away; both must name the
    // same place.
    EXPECT_EQ(unreadableSavePlace(file_), copy(step.kept)) << step.text;
    EXPECT_EQ(keepUnreadableSave(file_), copy(step.kept)) << step.text;
    EXPECT_EQ(engine::readTextFile(copy(step.kept)), step.text);
    EXPECT_FALSE(engine::fileExists(file_)) << step.text;
  }
  EXPECT_EQ(engine::readTextFile(copy(0)), "the real progress");
  // Only the last name was reused by "11" and "12"; the one before it still has its first content.
  EXPECT_EQ(engine::readTextFile(copy(8)), "9");
  EXPECT_EQ(dir_.names().size(), std::size_t(MaxUnreadableSaveCopies));
}

TEST_F(SavedProgress, AFreedNameIsTakenAgainAndAnythingAtANameTakesIt) {
  std::filesystem::create_directory(unreadableSavePath(file_, 0));
  // A link to nothing: a plain existence check follows it and reports no file, so the name must be
  // tested without following links.
  std::filesystem::create_symlink("nowhere", unreadableSavePath(file_, 1));
  WriteRaw("damaged");
  EXPECT_EQ(keepUnreadableSave(file_), unreadableSavePath(file_, 2));
  EXPECT_EQ(engine::readTextFile(unreadableSavePath(file_, 2)), "damaged");
}

TEST_F(SavedProgress, ASaveThatCannotBeKeptAsideStaysWhereItIs) {
  // A file cannot replace a folder that has something in it, so even the last name, otherwise
  // written over, is blocked.
  for (int copy = 0; copy < MaxUnreadableSaveCopies; ++copy)
    std::filesystem::create_directories(unreadableSavePath(file_, copy) / "in the way");
  WriteRaw("damaged");
  try {
    keepUnreadableSave(file_);
    FAIL();
  } catch (const engine::PlatformError& e) {
    // rfind from position 0 matches only at the start, so the rest of the message is left open.
    EXPECT_EQ(std::string(e.what()).rfind("SAVE: Cannot keep the unreadable save file aside", 0), 0u) << e.what();
  }
  EXPECT_EQ(engine::readTextFile(file_), "damaged");
}

TEST_F(SavedProgress, AFolderInPlaceOfTheFileCountsAsNoFile) {
  std::filesystem::create_directory(file_);
  EXPECT_EQ(loadPlayerData(file_, kKey), std::nullopt);
  // Loading treats the folder as no save, but saving must fail aloud, as the record has nowhere to
  // go.
  EXPECT_THROW(savePlayerData(file_, kKey, {}), engine::PlatformError);
}

}  // namespace
