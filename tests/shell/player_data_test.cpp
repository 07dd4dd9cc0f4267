// PlayerData's JSON: the compact form written, and what reading accepts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/storage/platform_error.h"
#include "spellstride/shell/PlayerData.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Fixes the exact text PlayerData writes and the range of text it reads. ToJson is compared as
// whole strings; FromJson is lenient about an object's shape (key order, spaces, missing or
// unknown keys) but strict about the two values it uses. Whatever it refuses has to arrive as
// engine::PlatformError, so that callers have one type to catch, and the later tests look at the
// messages too.
TEST(PlayerData, ANewRecordIsLevelZeroMoneyZero) {
  EXPECT_EQ(PlayerData{}.ToJson(), R"({"level":0,"Money":0})");
  EXPECT_EQ(PlayerData{}.ToJson().size(), 21u);
}

TEST(PlayerData, WritesLevelThenMoneyWithoutWhiteSpace) {
  EXPECT_EQ((PlayerData{.level = 3, .Money = 0}).ToJson(), R"({"level":3,"Money":0})");
  EXPECT_EQ((PlayerData{.level = -1, .Money = 250}).ToJson(), R"({"level":-1,"Money":250})");
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ((PlayerData{.level = kMax, .Money = kMin}).ToJson(), R"({"level":2147483647,"Money":-2147483648})");
}

TEST(PlayerData, ReadsWhatItWrites) {
  const PlayerData data{.level = 12, .Money = -7};
  EXPECT_EQ(PlayerData::FromJson(data.ToJson()), data);
}

TEST(PlayerData, ReadsAnyObjectLeavingMissingKeysAtZeroAndIgnoringOthers) {
  EXPECT_EQ(PlayerData::FromJson(R"({"level":4})"), (PlayerData{.level = 4, .Money = 0}));
  EXPECT_EQ(PlayerData::FromJson(R"({"Money":9})"), (PlayerData{.level = 0, .Money = 9}));
  EXPECT_EQ(PlayerData::FromJson("{}"), PlayerData{});
  // Keys are matched with case, so money is an unknown key and its 5 is dropped.
  EXPECT_EQ(PlayerData::FromJson(R"({"extra":[1,{"a":null}],"level":2,"money":5})"),
            (PlayerData{.level = 2, .Money = 0}));
  EXPECT_EQ(PlayerData::FromJson(" {\n \"Money\" : -4 ,\t\"level\" : 2 }\n"), (PlayerData{.level = 2, .Money = -4}));
  EXPECT_EQ(PlayerData::FromJson(R"({"level":-2147483648,"Money":2147483647})"),
            (PlayerData{.level = std::numeric_limits<std::int32_t>::min(),
                        .Money = std::numeric_limits<std::int32_t>::max()}));
}

TEST(PlayerData, RefusesTextThatIsNotAJsonObject) {
  // The last two are a record without its closing brace and a complete one with text after it.
  for (const char* text :
       {"", "hello", "[1,2]", "3", "\"level\"", "null", R"({"level":3)", R"({"level":3} trailing)"}) {
    EXPECT_THROW(PlayerData::FromJson(text), engine::PlatformError) << text;
  }
}

TEST(PlayerData, RefusesValuesThatAreNotWhole32BitNumbers) {
  // 3.0 is refused although its value is whole. The last number is 2 to the 64th minus 1, which
  // cut to 32 bits would pass as -1.
  for (const char* text : {R"({"level":"3"})", R"({"level":3.5})", R"({"level":3.0})", R"({"level":1e10})",
                           R"({"level":2147483648})", R"({"Money":-2147483649})", R"({"level":null})",
                           R"({"Money":true})", R"({"level":[3]})", R"({"level":18446744073709551615})"}) {
    EXPECT_THROW(PlayerData::FromJson(text), engine::PlatformError) << text;
  }
}

TEST(PlayerData, RefusesNumbersBeyondADouble) {
  // Found by fuzzing: the parser's overflow error escaped as a JSON library exception.
  for (const char* text : {"88e888", R"({"level":1e999})", R"({"Money":-222222227e0222222})"}) {
    try {
      PlayerData::FromJson(text);
      FAIL() << text;
    } catch (const engine::PlatformError& e) {
      EXPECT_STREQ(e.what(), "JSON: not valid JSON: number overflow") << text;
    }
  }
}

TEST(PlayerData, RefusesDeepNestingWithoutExhaustingTheStack) {
  // The brackets match, so depth is the only thing wrong. The second text puts them under a key
  // the game ignores, which is parsed all the same.
  const std::string deep = std::string(60000, '[') + std::string(60000, ']');
  for (const std::string& text : {deep, R"({"extra":)" + deep + R"(,"level":3})"}) {
    try {
      PlayerData::FromJson(text);
      FAIL();
    } catch (const engine::PlatformError& e) {
      EXPECT_THAT(e.what(), HasSubstr("nested deeper than"));
    }
  }
}

TEST(PlayerData, ErrorsQuoteNothingOfTheText) {
  // Each text has the letter Q at or near its damage, so a Q in the message means that input was
  // copied into it.
  const std::string texts[] = {
      "QQQ from a wrong key",
      R"({"name":")" + std::string(100000, 'Q') + "\x01\"}",  // a control character in a string
      "{\"name\":\"Q\xFF\"}",                                 // not UTF-8
      R"({"level":3,"name":QQQ})",
  };
  for (const std::string& text : texts) {
    try {
      PlayerData::FromJson(text);
      // Cut to 40 characters, as one text is over 100000 long.
      FAIL() << text.substr(0, 40);
    } catch (const engine::PlatformError& e) {
      EXPECT_THAT(e.what(), Not(HasSubstr("Q"))) << e.what();
    }
  }
}

TEST(PlayerData, ErrorsNameTheField) {
  try {
    PlayerData::FromJson(R"({"level":1,"Money":"lots"})");
    FAIL();
  } catch (const engine::PlatformError& e) {
    // Here the JSON itself is valid and only the value is wrong, so the message quotes it, unlike
    // in the test above, where parsing fails.
    EXPECT_STREQ(e.what(), R"(JSON: "Money" is not a 32-bit whole number: "lots")");
  }
}

}  // namespace
