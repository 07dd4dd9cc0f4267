// The template lists in JSON: exact round trips of every float, and damaged files named precisely.
#include "engine/core/log.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/JsonNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

// Bits are compared because == calls 0.0f and -0.0f equal and calls a NaN unequal to itself.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

std::vector<std::string> Names(const std::vector<GestureTemplate>& templates) {
  std::vector<std::string> names;
  for (const GestureTemplate& t : templates) names.push_back(t.Name);
  return names;
}

// Each value goes through real JSON text, dump and then parse, so digits lost in printing would
// show up as changed bits.
TEST(JsonFloat, EveryFloatComesBackWithTheSameBits) {
  // These are the edges of the type: both zeros, the largest finite values, the smallest subnormal
  // (1e-45f), the smallest normal (1.17549435e-38f) and both infinities. 16777217 is 2^24 + 1,
  // which a float cannot hold, so the literal is already 16777216 here. JSON has no literal for
  // infinity, so those two entries check that writer and reader agree on a form that survives the
  // text.
  const float specials[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f / 3.0f,
                            16777217.0f,
                            3.4028235e38f,
                            -3.4028235e38f,
                            1e-45f,
                            1.17549435e-38f,
                            123.456f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  for (const float f : specials) {
    const auto back = FloatFromJson(json::parse(FloatToJson(f).dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(Bits(*back), Bits(f)) << f;
  }
  // A sweep over the bit patterns, normal and subnormal, positive and negative.
  for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u)
    for (const std::uint32_t sign : {0u, 0x80000000u}) {
      // The patterns stop below 0x7f800000, which is +infinity, so f is finite here. The stride
      // gives 28688 patterns, the first 113 of them subnormal, and each is tried with the sign bit
      // clear and set.
      const float f = std::bit_cast<float>(bits | sign);
      const auto back = FloatFromJson(json::parse(FloatToJson(f).dump()));
      ASSERT_TRUE(back);
      // ASSERT ends the sweep at the first mismatch instead of reporting thousands of them.
      ASSERT_EQ(Bits(*back), Bits(f)) << FloatToJson(f).dump();
    }
  // Widening 0.1f to double and printing that would give 0.10000000149011612; the file must hold
  // the short text that still reads back to the same float.
  EXPECT_EQ(FloatToJson(0.1f).dump(), "0.1");
  // Many bit patterns are NaN, so only the kind of value is checked, not its bits.
  EXPECT_TRUE(std::isnan(*FloatFromJson(json::parse(FloatToJson(std::nanf("")).dump()))));
}

// A number too large for a float is still a number and becomes an infinity of its sign; a value of
// another JSON type gives an empty result.
TEST(JsonFloat, NumbersBeyondTheFloatRangeRoundToInfinityAndOtherValuesFail) {
  // 1e39 fits a double but lies above the largest float, about 3.4e38.
  EXPECT_EQ(*FloatFromJson(json::parse("1e39")), std::numeric_limits<float>::infinity());
  EXPECT_EQ(*FloatFromJson(json::parse("-1e300")), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(*FloatFromJson(json::parse("3.4028235e38")), 3.4028235e38f);
  // The parser stores 12 as an integer rather than a floating value, and the reader has to accept
  // that kind too.
  EXPECT_EQ(*FloatFromJson(json::parse("12")), 12.0f);
  EXPECT_FALSE(FloatFromJson(json::parse("\"twelve\"")));
  EXPECT_FALSE(FloatFromJson(json::parse("[1]")));
  EXPECT_FALSE(FloatFromJson(json::parse("true")));
}

// Two templates in each list, with the same names in the same order, built from values that are
// easily lost in text: a subnormal, -0.0f, a NaN, an infinity and both ends of the 32-bit stroke
// index.
GesturesDataFields Sample() {
  GesturesDataFields data;
  data.RawTemplates.emplace_back("fire", PointList{{10, 20, 0}, {11.5f, 20.25f, 0}, {40, 3, 1}});
  // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int, so
  // negating it would yield a wider type and a narrowing error inside the braces.
  data.RawTemplates.emplace_back("ice", PointList{{0.1f, -7e-39f, 2147483647}, {-0.0f, 1e30f, -2147483647 - 1}});
  data.ProceedTemplates.emplace_back("fire", PointList{{-0.3333333f, 0.25f, 0}, {std::nanf(""), 1.0f, 0}});
  data.ProceedTemplates.emplace_back("ice", PointList{{std::numeric_limits<float>::infinity(), 0.5f, 0}});
  data.x = "kept";
  return data;
}

// The sizes are asserted before any indexing, and a failed ASSERT leaves only this helper, so the
// calling test goes on.
void ExpectSameLists(const std::vector<GestureTemplate>& a, const std::vector<GestureTemplate>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Name, b[i].Name);
    ASSERT_EQ(a[i].Points->size(), b[i].Points->size());
    for (std::size_t k = 0; k < a[i].Points->size(); ++k) {
      const DollarPoint& p = (*a[i].Points)[k];
      const DollarPoint& q = (*b[i].Points)[k];
      // Two NaNs count as equal in x only, the one coordinate where Sample() puts a NaN; y has to
      // match bit for bit.
      const bool sameX = Bits(p.Point.x) == Bits(q.Point.x) || (std::isnan(p.Point.x) && std::isnan(q.Point.x));
      EXPECT_TRUE(sameX && Bits(p.Point.y) == Bits(q.Point.y) && p.StrokeIndex == q.StrokeIndex) << i << " " << k;
    }
  }
}

TEST(GesturesDataFile, RoundTripsBothListsInOrder) {
  const GesturesDataFields data = Sample();
  // The document is turned into indented text and parsed again, so the reader sees what a file
  // would give it.
  const json document = json::parse(WriteGesturesDataDocument(data).dump(2));
  EXPECT_EQ(document["type"], "GesturesData");
  EXPECT_EQ(document["fields"]["RawTemplates"][0]["Points"][1],
            json::parse(R"({"Point": [11.5, 20.25], "StrokeIndex": 0})"));
  const auto back = ReadGesturesDataDocument(document);
  ASSERT_TRUE(back) << back.Error;
  ExpectSameLists(back.Value->RawTemplates, data.RawTemplates);
  ExpectSameLists(back.Value->ProceedTemplates, data.ProceedTemplates);
  EXPECT_EQ(back.Value->x, "kept");
}

// An object without either list is valid input and reads as two empty lists, not as an error.
TEST(GesturesDataFile, MissingListsAreEmpty) {
  const auto empty = ReadGesturesDataFields(json::object());
  ASSERT_TRUE(empty) << empty.Error;
  EXPECT_TRUE(empty.Value->RawTemplates.empty());
  EXPECT_TRUE(empty.Value->ProceedTemplates.empty());
}

// Each message starts with the path to the fault, counted from 0. In the case with [1, 2] and then
// [1], the error names Points[1]: point 0 is accepted although it has no StrokeIndex. 4294967296
// is 2^32, just past what 32 bits can hold.
TEST(GesturesDataFile, DamagedFieldsNameThePlace) {
  struct Case {
    const char* fields;
    const char* message;
  };
  const Case cases[] = {
      {R"([])", "fields: expected an object"},
      {R"({"RawTemplate": []})", "fields: unknown field \"RawTemplate\""},
      {R"({"RawTemplates": {}})", "RawTemplates: expected a list of templates"},
      {R"({"RawTemplates": [{"Name": 3, "Points": []}]})", "RawTemplates[0].Name: expected a string"},
      {R"({"ProceedTemplates": [{"Name": "a", "Points": [], "Sprite": 1}]})",
       "ProceedTemplates[0]: unknown field \"Sprite\""},
      {R"({"RawTemplates": [{"Name": "a", "Points": [{"Point": [1, 2]}, {"Point": [1]}]}]})",
       "RawTemplates[0].Points[1].Point: expected [x, y]"},
      {R"({"RawTemplates": [{"Name": "a", "Points": [{"Point": [1, "x"]}]}]})",
       "RawTemplates[0].Points[0].Point[1]: expected a number"},
      {R"({"RawTemplates": [{"Name": "a", "Points": [{"Point": [1, 2], "StrokeIndex": 1.5}]}]})",
       "RawTemplates[0].Points[0].StrokeIndex: expected a 32-bit whole number"},
      {R"({"RawTemplates": [{"Name": "a", "Points": [{"Point": [1, 2], "StrokeIndex": 4294967296}]}]})",
       "RawTemplates[0].Points[0].StrokeIndex: expected a 32-bit whole number"},
      {R"({"x": 5})", "x: expected a string"},
  };
  for (const Case& c : cases) {
    const auto result = ReadGesturesDataFields(json::parse(c.fields));
    EXPECT_FALSE(result) << c.fields;
    // rfind from position 0 finds the text only at the very start, so this is a prefix test and
    // the message may go on with more detail.
    EXPECT_EQ(result.Error.rfind(c.message, 0), 0u) << result.Error;
  }
  const auto wrongType = ReadGesturesDataDocument(json::parse(R"({"type": "SpellData", "fields": {}})"));
  EXPECT_FALSE(wrongType);
  EXPECT_NE(wrongType.Error.find("GesturesData"), std::string::npos);
}

// Lists that disagree still read successfully; ListsOutOfStep is a separate check that returns an
// empty string when both have the same names at the same positions. Names are compared with case,
// so "b" and "B" differ.
TEST(GesturesDataFile, ListsOutOfStepSayWhere) {
  const struct {
    const char* fields;
    const char* fault;
  } cases[] = {
      {R"({"RawTemplates": [{"Name": "a"}], "ProceedTemplates": [{"Name": "a"}]})", ""},
      {R"({"RawTemplates": [{"Name": "a"}]})",
       "RawTemplates and ProceedTemplates are out of step: 1 entries against 0"},
      {R"({"RawTemplates": [{"Name": "a"}, {"Name": "b"}], "ProceedTemplates": [{"Name": "a"}, {"Name": "B"}]})",
       "RawTemplates and ProceedTemplates are out of step: entry 1 is \"b\" in one and \"B\" in the other"},
  };
  for (const auto& c : cases) {
    const auto read = ReadGesturesDataFields(json::parse(c.fields));
    ASSERT_TRUE(read) << read.Error;
    EXPECT_EQ(ListsOutOfStep(*read.Value), c.fault);
  }
}

TEST(GesturesDataFile, TemplatesWithoutPointsAreSkippedWithTheirPartnersAndOneWarning) {
  std::vector<GestureTemplate> raw, processed;
  // The number is the count of raw points. Every processed entry gets one point, so only the raw
  // list can be the reason for a skip.
  for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"a", 0}, {"b", 2}, {"c", 0}, {"d", 1}}) {
    raw.emplace_back(name, PointList(static_cast<std::size_t>(count), DollarPoint(1, 2, 0)));
    processed.emplace_back(name, PointList{{0, 0, 0}});
  }
  // Kept to show that d's points move from position 3 to position 1 when a and c go.
  const auto d = processed[3].Points;
  engine::LogCapture log;
  SkipTemplatesWithoutPoints(raw, &processed, "file.json", "RawTemplates");
  EXPECT_EQ(Names(raw), (std::vector<std::string>{"b", "d"}));
  EXPECT_EQ(Names(processed), Names(raw));
  EXPECT_EQ(processed[1].Points, d);  // the partners themselves, not copies
  // The positions are those before anything was removed: c is reported as [2], although a had
  // stood ahead of it.
  EXPECT_EQ(log.texts(engine::LogLevel::Warning),
            std::vector<std::string>{"file.json: templates without points are skipped, as no drawing can be compared "
                                     "with them: RawTemplates[0] \"a\", RawTemplates[2] \"c\""});

  log.clear();
  // The partner list is optional, and a second pass finds nothing to skip, so it must leave the
  // list alone and log nothing.
  SkipTemplatesWithoutPoints(raw, nullptr, "file.json", "");
  EXPECT_EQ(raw.size(), 2u);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
