// Forgiving UTF-8 decoding: good text unchanged, each ill-formed piece one U+FFFD.
#include "engine/storage/utf8_text.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/storage/cipher.h"

namespace engine {
namespace {

std::string Decode(std::string_view bytes) { return decodeUtf8(toBytes(bytes)); }

TEST(Utf8Text, WellFormedTextComesBackUnchanged) {
  const std::string_view texts[] = {"",
                                    "plain {\"level\":3}",
                                    "caf\xC3\xA9",
                                    "\xE2\x82\xAC 5",
                                    "\xF0\x9D\x84\x9E",
                                    "\xED\x9F\xBF\xEE\x80\x80",  // the code points either side of the surrogates
                                    "\xF4\x8F\xBF\xBF",          // U+10FFFF
                                    std::string_view("nul\0inside", 10)};
  for (std::string_view text : texts) {
    EXPECT_EQ(Decode(text), text);
  }
}

TEST(Utf8Text, EachIllFormedPieceBecomesOneReplacementCharacter) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string_view bytes;
    std::string text;
  } cases[] = {
      {"a\xFF!", "a" + r + "!"},                 // a byte that never appears in UTF-8
      {"\x80", r},                               // a continuation without a lead
      {"\xC0\xAF", r + r},                       // an overlong '/'
      {"\xE0\x80\x80", r + r + r},               // an overlong NUL
      {"\xED\xA0\x80", r + r + r},               // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},       // past U+10FFFF
      {"\xE2\x82", r},                           // cut short at the end
      {"\xE2\x82!", r + "!"},                    // cut short by ASCII
      {"\xF0\x9D\x84\xC3\xA9", r + "\xC3\xA9"},  // cut short by another character
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.text) << ::testing::PrintToString(std::string(c.bytes));
  }
}

}  // namespace
}  // namespace engine
