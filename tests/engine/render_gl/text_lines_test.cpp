// Text into lines: UTF-8 decoding with bad bytes replaced, and word wrap to a width.
#include <gtest/gtest.h>

#include "engine/render/gl/text_lines.h"

namespace {

using engine::TextLines;

TEST(TextLines, DecodesUtf8AndReplacesEachBadByte) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"Frost", U"Frost"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"a\xFF"
       "b",
       U"a\uFFFD"
       "b"},                // never a lead byte
      {"\xC3", U"\uFFFD"},  // cut short at the end
      {"\xE2\x82"
       "A",
       U"\uFFFD\uFFFD"
       "A"},                                    // cut short before a letter
      {"\xC0\xAF", U"\uFFFD\uFFFD"},            // an overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
      {"", U""},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(TextLines::decode(bytes), expected) << bytes;
}

TEST(TextLines, WrapsAtSpacesBreaksLongWordsAndKeepsParagraphs) {
  const auto oneEach = [](char32_t) { return 1.0f; };
  const struct {
    std::u32string text;
    float width;
    std::vector<std::u32string> lines;
  } cases[] = {
      {U"fits here", 20, {U"fits here"}},
      {U"one two three", 7, {U"one two", U"three"}},
      {U"one   two", 5, {U"one", U"two"}},                    // spaces at the break vanish
      {U"abcdefghij", 4, {U"abcd", U"efgh", U"ij"}},          // a word wider than the box
      {U"a\n\nb c", 1, {U"a", U"", U"b", U"c"}},              // blank lines stay
      {U"no wrap at all here", 0, {U"no wrap at all here"}},  // no width: no wrapping
      {U"", 10, {U""}},
  };
  for (const auto& c : cases) EXPECT_EQ(TextLines::wrap(c.text, c.width, oneEach), c.lines) << c.width;
}

}  // namespace
