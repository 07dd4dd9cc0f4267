// Where the cipher key comes from, and that a bad one falls back loudly but
// without ever showing the key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "spellstride/shell/DESKeySetting.h"

namespace {

using test_support::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// Resolves the cipher key from an environment value, then from settings.json in a temporary data
// directory, then from the built-in default, and checks both the key and the error text. Resolve
// takes the environment value as an argument, so most tests leave the process environment alone,
// and the Load test covers the real variable. A bad value yields the default key and a message
// that must not contain the value.
class DESKeySettingTest : public ::testing::Test {
 protected:
  void Settings(std::string_view json) { engine::writeTextFile(dir_ / "settings.json", json); }
  DESKeySetting Resolve(const char* environmentValue) { return DESKeySetting::Resolve(environmentValue, dir_.path()); }

  TempDir dir_;
};

TEST_F(DESKeySettingTest, DefaultsToTheBuiltInKey) {
  // A null pointer stands for a variable that is not set.
  const DESKeySetting setting = Resolve(nullptr);
  EXPECT_EQ(setting.DESKey, "qz7mk2wx");
  EXPECT_EQ(setting.error, "");
}

TEST_F(DESKeySettingTest, TakesTheEnvironmentFirst) {
  Settings(R"({"DESKey":"fromfile"})");
  // The file holds a usable key too, so the result shows the order of precedence.
  const DESKeySetting setting = Resolve("Env-Key1");
  EXPECT_EQ(setting.DESKey, "Env-Key1");
  EXPECT_EQ(setting.error, "");
}

TEST_F(DESKeySettingTest, AnEmptyEnvironmentValueCountsAsUnset) {
  Settings(R"({"DESKey":"fromfile"})");
  EXPECT_EQ(Resolve("").DESKey, "fromfile");
}

TEST_F(DESKeySettingTest, TakesTheSettingsFileWithoutTheEnvironment) {
  Settings(R"({"volume":3,"DESKey":"~ !Key#9"})");
  const DESKeySetting setting = Resolve(nullptr);
  EXPECT_EQ(setting.DESKey, "~ !Key#9");
  EXPECT_EQ(setting.error, "");
}

TEST_F(DESKeySettingTest, ASettingsFileWithoutTheKeyGivesTheDefaultQuietly) {
  Settings(R"({"volume":3})");
  const DESKeySetting setting = Resolve(nullptr);
  EXPECT_EQ(setting.DESKey, "qz7mk2wx");
  EXPECT_EQ(setting.error, "");
}

TEST_F(DESKeySettingTest, ABadEnvironmentKeyGivesTheDefaultAndSaysWhyWithoutTheKey) {
  // The file's key is valid, yet a bad environment key goes straight to the default and does not
  // fall through to the file.
  Settings(R"({"DESKey":"fromfile"})");
  // The first two have 5 and 9 characters. The others are 8 bytes long and fail on content: a tab,
  // two bytes beyond ASCII, and a delete character.
  for (const char* bad : {"short", "nine char", "tab\there", "abcdef\xC3\xA9", "\177abcdefg"}) {
    const DESKeySetting setting = Resolve(bad);
    EXPECT_EQ(setting.DESKey, "qz7mk2wx") << bad;
    EXPECT_THAT(setting.error, HasSubstr("SPELLSTRIDE_DES_KEY"));
    EXPECT_THAT(setting.error, HasSubstr("printable ASCII"));
    EXPECT_THAT(setting.error, Not(HasSubstr(bad)));
  }
}

TEST_F(DESKeySettingTest, SaysWhatIsWrongWithAKey) {
  EXPECT_EQ(Resolve("short").error,
            "DESKey from the environment variable SPELLSTRIDE_DES_KEY must be exactly 8 "
            "printable ASCII characters, not 5; using the default key");
  // The text is 8 characters long, so the length passes; the newline at index 3 is reported as
  // character 4, counting from one.
  EXPECT_EQ(Resolve("abc\ndefg").error,
            "DESKey from the environment variable SPELLSTRIDE_DES_KEY must be 8 printable "
            "ASCII characters; character 4 is not; using the default key");
}

TEST_F(DESKeySettingTest, ABadSettingsFileGivesTheDefaultAndSaysWhyWithoutTheKey) {
  // In several of these files the key itself is a valid 8 characters, but a fault elsewhere in the
  // file rejects the whole file.
  const std::string bad_files[] = {
      R"({"DESKey":"wrongsize1"})",          // too long
      R"({"DESKey": wrongsz1})",             // not JSON; the parser's message would quote the key
      R"(["wrongsz1"])",                     // not an object
      R"({"DESKey":12345678})",              // not a string
      R"({"DESKey":"wrongsz1","x":1e999})",  // a number beyond a double
      "{\"DESKey\":\"wrongsz1\x01\"}",       // a control character in the string
      "{\"DESKey\":\"wrongsz\xFF\"}",        // not UTF-8
      R"({"DESKey":"wrongsz1","x":)" + std::string(60000, '[') + std::string(60000, ']') + "}",
  };
  for (const std::string& json : bad_files) {
    Settings(json);
    const DESKeySetting setting = Resolve(nullptr);
    // Only the start is printed on failure, since the last file is over 120,000 characters long.
    const std::string shown = json.substr(0, 40);
    EXPECT_EQ(setting.DESKey, "qz7mk2wx") << shown;
    EXPECT_THAT(setting.error, HasSubstr("settings.json")) << shown;
    EXPECT_THAT(setting.error, HasSubstr("using the default key")) << shown;
    // The keys written in these files share this beginning, so one search finds any of them quoted
    // in the message.
    EXPECT_THAT(setting.error, Not(HasSubstr("wrongs"))) << setting.error;
  }
}

TEST_F(DESKeySettingTest, AFolderInPlaceOfTheSettingsFileIsIgnored) {
  // A folder is treated like an absent file, so no error is given.
  std::filesystem::create_directory(dir_ / "settings.json");  // a folder: not a settings file
  EXPECT_EQ(Resolve(nullptr).DESKey, "qz7mk2wx");
  EXPECT_EQ(Resolve(nullptr).error, "");
}

TEST_F(DESKeySettingTest, LoadReadsTheEnvironment) {
  ::setenv(DESKeyVariable, "Load1234", 1);
  EXPECT_EQ(DESKeySetting::Load(dir_.path()).DESKey, "Load1234");
  ::unsetenv(DESKeyVariable);
  // The variable belongs to the whole process; with it removed again, Load returns the default and
  // later tests do not inherit the key.
  EXPECT_EQ(DESKeySetting::Load(dir_.path()).DESKey, "qz7mk2wx");
}

TEST(DESKeyProblem, AcceptsExactlyEightPrintableAsciiCharacters) {
  EXPECT_EQ(DESKeyProblem("qz7mk2wx"), std::nullopt);
  // Space and tilde are the two ends of the printable ASCII range.
  EXPECT_EQ(DESKeyProblem("        "), std::nullopt);
  EXPECT_EQ(DESKeyProblem("~~~~~~~~"), std::nullopt);
  EXPECT_NE(DESKeyProblem(""), std::nullopt);
  EXPECT_NE(DESKeyProblem("1234567"), std::nullopt);
  EXPECT_NE(DESKeyProblem("123456789"), std::nullopt);
  // The explicit length keeps the text after the embedded null, which would otherwise end the
  // string at 4 characters.
  EXPECT_NE(DESKeyProblem(std::string_view("1234\000678", 8)), std::nullopt);
}

}  // namespace
