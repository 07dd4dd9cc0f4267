// Base64: the standard vectors, skipped white space and every refused text.
#include <gtest/gtest.h>

#include "engine/storage/cipher.h"
#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// Checks base64_encode and base64_decode against fixed texts, one pair of plain and encoded text
// per Vector. The table runs in both directions, so a mistake the two calls share cannot cancel
// out. The later tests feed the decoder white space it must skip and texts it must refuse with
// PlatformError.
struct Vector {
  const char* plain;
  const char* encoded;
};

// RFC 4648, section 10.
constexpr Vector kVectors[] = {{"", ""},
                               {"f", "Zg=="},
                               {"fo", "Zm8="},
                               {"foo", "Zm9v"},
                               {"foob", "Zm9vYg=="},
                               {"fooba", "Zm9vYmE="},
                               {"foobar", "Zm9vYmFy"}};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(base64_encode(toBytes(v.plain)), v.encoded);
    EXPECT_EQ(toText(base64_decode(v.encoded)), v.plain);
  }
}

TEST(Base64, UsesPlusAndSlash) {
  // In groups of six bits these bytes read 62, 63, 62, 63, the two values whose characters are
  // neither letters nor digits.
  const Bytes bytes = {0xFB, 0xFF, 0xBF};
  EXPECT_EQ(base64_encode(bytes), "+/+/");
  EXPECT_EQ(base64_decode("+/+/"), bytes);
}

TEST(Base64, LongInputStaysOnOneLine) {
  const Bytes bytes(1000, 0xA5);
  const std::string text = base64_encode(bytes);
  // 1000 bytes make 333 groups of three and one left over, so 334 groups of four characters.
  EXPECT_EQ(text.size(), 1336u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(base64_decode(text), bytes);
}

TEST(Base64, SkipsSpacesTabsAndLineBreaksAnywhere) {
  EXPECT_EQ(toText(base64_decode(" Zm9v\r\nYm\tFy \n")), "foobar");
  EXPECT_EQ(toText(base64_decode("Zg\n=\n=\n")), "f");
  EXPECT_TRUE(base64_decode(" \t\r\n").empty());
}

TEST(Base64, RefusesCharactersOutsideTheAlphabet) {
  for (const char* text : {"Zm9v!", "Zm-v", "Zm_v", "Zm9v\f", "Zm9v\v", "Zm9\xC3\xA9"}) {
    EXPECT_THROW(base64_decode(text), PlatformError) << text;
  }
  // The explicit length keeps the NUL in the view; without it the text would end after a valid
  // "Zm9v".
  EXPECT_THROW(base64_decode(std::string_view("Zm9v\0Zm9v", 9)), PlatformError);
}

TEST(Base64, RefusesBadPadding) {
  // "Zh==" has the right shape, but its unused low bits are 0001 instead of zero.
  for (const char* text : {"Zg=", "Zg", "Zm8", "Z", "Zg===", "====", "=Zg=", "Zg==Zg==", "Zm=v", "Zh=="}) {
    EXPECT_THROW(base64_decode(text), PlatformError) << text;
  }
}

TEST(Base64, ErrorsSayWhatIsWrong) {
  try {
    base64_decode("Zm9v#");
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "BASE64: Character 0x23 at offset 4 is not Base64");
  }
}

}  // namespace
}  // namespace engine
