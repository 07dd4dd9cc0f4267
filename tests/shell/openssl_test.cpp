// The progress file against a second, independent DES: the openssl command.
// Skipped where openssl or its legacy provider (which holds DES) is missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/temp_dir.h"
#include "engine/storage/file_store.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/SavedProgress.h"

namespace {

using test_support::TempDir;

// Checks the game's progress cipher against openssl in both directions: openssl enciphers and
// loadPlayerData reads, or savePlayerData writes and openssl deciphers, and last the two files are
// compared byte for byte. SetUp tries one encipherment and skips the test if that fails. Hex
// supplies the key bytes as digits for -K and -iv, which also keeps spaces and punctuation in a
// key away from the shell. Every file lies in the test's own TempDir.
std::string Hex(std::string_view text) {
  std::string hex;
  // Unsigned keeps a byte of 0x80 or more at two digits; a negative char would print as eight.
  for (unsigned char c : text) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", c);
    hex += pair;
  }
  return hex;
}

class OpensslCrossCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::writeTextFile(dir_ / "probe.in", "probe");
    if (!Openssl("qz7mk2wx", "", dir_ / "probe.in", dir_ / "probe.out")) {
      GTEST_SKIP() << "openssl with DES (its legacy provider) is not available";
    }
  }

  // Runs `openssl enc -des-cbc` with key = iv = `key`; Base64 on the cipher side.
  // `flags` adds -d to decipher or -A for one-line Base64.
  static bool Openssl(std::string_view key, const std::string& flags, const std::filesystem::path& in,
                      const std::filesystem::path& out) {
    // Naming the legacy provider turns off the automatic loading of the default one, so both are
    // given.
    const std::string command = "openssl enc -des-cbc -provider legacy -provider default -K " + Hex(key) + " -iv " +
                                Hex(key) + " -base64 " + flags + " -in '" + in.string() + "' -out '" + out.string() +
                                "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }

  TempDir dir_;
  // Needs dir_ initialised first, hence the order of the two members.
  std::filesystem::path file_ = userPreferencesPath(dir_.path());
};

TEST_F(OpensslCrossCheck, TheGameReadsWhatOpensslEnciphers) {
  engine::writeTextFile(dir_ / "plain", R"({"level":7,"Money":42})");
  ASSERT_TRUE(Openssl(DefaultDESKey, "-A", dir_ / "plain", file_));
  EXPECT_EQ(loadPlayerData(file_, DefaultDESKey), (PlayerData{.level = 7, .Money = 42}));
}

TEST_F(OpensslCrossCheck, TheGameReadsOpensslsWrappedBase64) {
  // Without -A openssl breaks lines every 64 characters and ends with one.
  engine::writeTextFile(dir_ / "plain", R"({"note":"a longer record, so that the text wraps","Money":9,"level":5})");
  ASSERT_TRUE(Openssl("A1b2C3d4", "", dir_ / "plain", file_));
  // The 70 bytes of JSON pad to 72, which is 96 Base64 characters, one line of 64 and one of 32;
  // this makes sure that the break is really there.
  ASSERT_NE(engine::readTextFile(file_).find('\n'), std::string::npos);
  EXPECT_EQ(loadPlayerData(file_, "A1b2C3d4"), (PlayerData{.level = 5, .Money = 9}));
}

TEST_F(OpensslCrossCheck, OpensslReadsWhatTheGameSaves) {
  const struct {
    PlayerData data;
    const char* key;
    const char* json;
  } cases[] = {
      {{.level = 3, .Money = 0}, "qz7mk2wx", R"({"level":3,"Money":0})"},
      {{.level = 2147483647, .Money = -2147483648}, "qz7mk2wx", R"({"level":2147483647,"Money":-2147483648})"},
      {{.level = 0, .Money = 0}, "~ !Key#9", R"({"level":0,"Money":0})"},
  };
  for (const auto& c : cases) {
    savePlayerData(file_, c.key, c.data);
    ASSERT_TRUE(Openssl(c.key, "-d -A", file_, dir_ / "plain"));
    EXPECT_EQ(engine::readTextFile(dir_ / "plain"), c.json);
  }
}

TEST_F(OpensslCrossCheck, TheFileIsWhatOpensslWrites) {
  engine::writeTextFile(dir_ / "plain", R"({"level":12,"Money":-3})");
  ASSERT_TRUE(Openssl(DefaultDESKey, "-A", dir_ / "plain", dir_ / "openssl.dat"));
  savePlayerData(file_, DefaultDESKey, {.level = 12, .Money = -3});
  // The 23 bytes of JSON take one byte of padding, so equal files mean that key, IV, padding and
  // Base64 form all agree.
  EXPECT_EQ(engine::readTextFile(file_), engine::readTextFile(dir_ / "openssl.dat"));
}

}  // namespace
