// The quick reader against nlohmann's parser: the very same values, number types included, for
// every JSON file the game and its tests ship and for random documents; and text outside the
// plain subset, or not JSON, left to the full parser.
#include "engine/core/plain_json_reader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using nlohmann::json;

// nlohmann's == takes 1, 1u and 1.0 as equal; the loaders do not, so the types must match too.
::testing::AssertionResult sameValue(const json& a, const json& b, const std::string& where = "") {
  if (a.type() != b.type()) return ::testing::AssertionFailure() << "types differ at " << where;
  if (a.is_object()) {
    // With equal sizes, finding each key of a in b is enough to show that the key sets match, so b
    // need not be walked as well.
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << where;
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no " << it.key() << " at " << where;
      // Stops at the first difference and passes it up unchanged; where has grown by one key or
      // index per level, so the message gives the full path, such as /a/0.
      if (auto r = sameValue(it.value(), b.at(it.key()), where + "/" + it.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << where;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (auto r = sameValue(a[i], b[i], where + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float() && std::isnan(a.get<double>()) != std::isnan(b.get<double>()))
    return ::testing::AssertionFailure() << "values differ at " << where;
  return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "values differ at " << where;
}

// Opened in binary so that both readers get the file's exact bytes, with no newline translation.
std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(PlainJsonReaderTest, EveryShippedFileReadsAsTheFullParserReadsIt) {
  std::size_t read = 0;
  for (const char* root : {SPELLSTRIDE_ASSETS_DIR, SPELLSTRIDE_TEST_DATA_DIR})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (entry.path().extension() != ".json") continue;
      const std::string text = readText(entry.path());
      // The null is the unused callback, and false turns exceptions off: text that is not JSON
      // comes back as a discarded value to test for.
      const json full = json::parse(text, nullptr, false);
      const auto plain = engine::readPlainJson(text);
      if (full.is_discarded()) {
        EXPECT_FALSE(plain) << entry.path() << " is not JSON";
        continue;
      }
      if (!plain) continue;  // outside the plain subset: the full parser reads it
      EXPECT_TRUE(sameValue(*plain, full)) << entry.path();
      ++read;
    }
  // Files that the quick reader declines are skipped above, so a reader that declined everything
  // would otherwise pass. read counts only the files that were actually compared.
  EXPECT_GT(read, 50u) << "the shipped files are plain JSON";
}

json randomValue(std::mt19937& random, int depth) {
  // Lists and objects are cases 5 and 6, which can come up only at depths 0 to 3. At depth 4 the
  // choice is among the five scalar cases, so the recursion ends.
  switch (random() % (depth > 3 ? 5 : 7)) {
    case 0: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    // The generator gives 0 to 2^32 - 1, so this covers the signed 32-bit range, from -2147483648
    // to 2147483647.
    case 1: return static_cast<std::int64_t>(random()) - (1ll << 31);
    // A shift of at most 31 keeps the 32-bit value below 2^63, so no bits are lost.
    case 2: return static_cast<std::uint64_t>(random()) << (random() % 32);
    case 3: return "text " + std::to_string(random() % 1000);
    case 4: return random() % 3 == 0 ? json(nullptr) : json(random() % 2 == 0);
    case 5: {
      json a = json::array();
      for (int i = static_cast<int>(random() % 5); i > 0; --i) a.push_back(randomValue(random, depth + 1));
      return a;
    }
    default: {
      json o = json::object();
      // There are only eight possible keys, so one can come up twice; the later value then
      // replaces the earlier and the object has fewer members than rounds.
      for (int i = static_cast<int>(random() % 5); i > 0; --i)
        o["k" + std::to_string(random() % 8)] = randomValue(random, depth + 1);
      return o;
    }
  }
}

TEST(PlainJsonReaderTest, RandomDocumentsReadAsTheFullParserReadsThem) {
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    // Odd rounds are indented by one space and even ones are compact, so whitespace is covered
    // too. Both readers start from this text and not from the generated value, whose types may
    // differ: a positive signed number parses back as unsigned.
    const std::string text = randomValue(random, 0).dump(round % 2 ? 1 : -1);
    const auto plain = engine::readPlainJson(text);
    ASSERT_TRUE(plain) << text;
    EXPECT_TRUE(sameValue(*plain, json::parse(text))) << text;
  }
}

TEST(PlainJsonReaderTest, NumbersTakeTheFullParsersTypesAndOddTextIsLeftToIt) {
  // Includes the largest unsigned and the smallest signed 64-bit integers; the list further down
  // has the numbers one step beyond each. In the object with "a" twice, the last value has to win,
  // as it does in nlohmann's parser.
  const char* same[] = {"0", "-0", "7", "-7", "18446744073709551615", "-9223372036854775808", "1.5", "-0.0",
                        "1e5", "1E-5", "2.5e+3", "0.1", "123456789.123456789", " \n\t[1, 2.0, -3]\r ",
                        "{\"a\": 1, \"a\": 2}", "{}", "[]", "\"\"", "[true, false, null]"};
  for (const char* text : same) {
    const auto plain = engine::readPlainJson(text);
    ASSERT_TRUE(plain) << text;
    EXPECT_TRUE(sameValue(*plain, json::parse(text))) << text;
  }
  // Out of range, escaped, beyond ASCII, or not JSON at all: the full parser's to read or refuse.
  const char* left[] = {"18446744073709551616", "-9223372036854775809", "1e400", "\"a\\nb\"", "\"caf\xc3\xa9\"",
                        "\xef\xbb\xbf{}", "01", "1.", ".5", "-", "1e", "1e+", "+1", "[1,]", "{\"a\" 1}", "[1 2]",
                        "tru", "nul", "", "  ", "{} x", "[1]]", "{\"a\":1,}", "\"open"};
  // An empty result does not mean the text is invalid: "caf\xc3\xa9" in quotes is good JSON. A
  // caller has to ask the full parser before reporting an error.
  for (const char* text : left) EXPECT_FALSE(engine::readPlainJson(text)) << text;
}

}  // namespace
