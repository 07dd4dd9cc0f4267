// The templates file read from its text without a value tree: the same lists as the tree's
// reader, bit for bit, for every file it takes; every other file left to the tree's reader.
#include "engine/core/json_text.h"
#include "spellstride/gesture/GesturesDataText.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Floats are written as their 32-bit patterns, since comparing values would take 0.0 and -0.0 for
// equal and a NaN for different from itself. Here 0.0 gives 0 and -0.0 gives 2147483648.
std::string Bits(const GesturesDataFields& data) {
  std::string out = "x=" + data.x + "\n";
  // Raw templates come first, then processed ones, and each list ends with its own "--" line, so
  // an entry read into the wrong list changes the text even when its name and points are right.
  for (const auto* list : {&data.RawTemplates, &data.ProceedTemplates}) {
    for (const GestureTemplate& t : *list) {
      out += t.Name + ":";
      // The array is dereferenced unchecked, so both readers have to give a template one even
      // where its text has no points, as with template C in the cases below.
      for (const DollarPoint& p : *t.Points)
        out += " " + std::to_string(std::bit_cast<std::uint32_t>(p.Point.x)) + "/" +
               std::to_string(std::bit_cast<std::uint32_t>(p.Point.y)) + "/" + std::to_string(p.StrokeIndex);
      out += "\n";
    }
    out += "--\n";
  }
  return out;
}

// What the tree's reader makes of the text, or nothing when it refuses it.
std::optional<GesturesDataFields> ThroughTheTree(const std::string& text) {
  // Text that is no JSON stops at the parse, and JSON that is no valid document stops at the read.
  // Both come back as nullopt, so a caller can't tell which step refused it.
  const auto document = engine::parseJson(text);
  if (!document) return std::nullopt;
  auto read = ReadGesturesDataDocument(*document);
  if (!read) return std::nullopt;
  return *read.Value;
}

// Both arguments are pasted in as raw JSON, which is why the default type carries its own quotes
// and a case can pass any fragment, even a faulty one. The fields come before the type; a case
// that needs another order or an extra key writes out its whole text.
std::string Document(const std::string& fields, const std::string& type = "\"GesturesData\"") {
  return "{\"fields\":" + fields + ",\"type\":" + type + "}";
}

TEST(GesturesDataText, TheShippedFileReadsAsTheTreeReadsIt) {
  std::ifstream in(std::filesystem::path(SPELLSTRIDE_ASSETS_DIR) / "Resources" / "GesturesData.json");
  std::stringstream text;
  text << in.rdbuf();
  GesturesDataFields read;
  // A file that can't be opened leaves the text empty, which the reader refuses, so a wrong assets
  // path fails here.
  ASSERT_TRUE(ReadGesturesDataText(text.str(), read));
  const auto expected = ThroughTheTree(text.str());
  ASSERT_TRUE(expected);
  // Two empty results would also have equal bits; this makes sure there was something to compare.
  EXPECT_GT(read.RawTemplates.size(), 0u);
  EXPECT_EQ(Bits(read), Bits(*expected));
}

TEST(GesturesDataText, TakesThePlainFormAndLeavesEverythingElseToTheTree) {
  const std::string point = R"({"Point":[1.5,-2],"StrokeIndex":1})";
  // One raw template with a point, a processed one with an empty list, and x: between them they
  // use each key the reader takes below the top level. Several cases wrap or cut this same text.
  const std::string one = R"({"RawTemplates":[{"Name":"A","Points":[)" + point + R"(]}],"ProceedTemplates":[{"Name":"A","Points":[]}],"x":"k"})";
  const struct {
    std::string what;
    std::string text;
    bool taken;
  } cases[] = {
      {"both lists", Document(one), true},
      {"type first, spaces", " { \"type\" : \"GesturesData\", \"fields\" : " + one + " } ", true},
      {"empty fields", Document("{}"), true},
      {"no stroke index, no points", Document(R"({"RawTemplates":[{"Name":"B","Points":[{"Point":[0,1]}]},{"Name":"C"}]})"), true},
      {"whole, signed, huge, tiny and negative-zero numbers",
       Document(R"({"RawTemplates":[{"Name":"N","Points":[{"Point":[18446744073709551615,-9223372036854775808]},)"
                R"({"Point":[1e39,-0.0],"StrokeIndex":-2147483648},{"Point":[1e-46,16777217],"StrokeIndex":2147483647}]}]})"),
       true},
      {"escapes in names", Document(R"({"RawTemplates":[{"Name":"\u00e9\n","Points":[]}],"x":"\""})"), true},
      // Left to the tree: it reads some of these and refuses the others, naming the fault.
      {"a null stroke index", Document(R"({"RawTemplates":[{"Name":"B","Points":[{"Point":[0,1],"StrokeIndex":null}]}]})"), false},
      {"a NaN coordinate", Document(R"({"RawTemplates":[{"Name":"B","Points":[{"Point":["NaN",1]}]}]})"), false},
      {"a null coordinate", Document(R"({"RawTemplates":[{"Name":"B","Points":[{"Point":[null,1]}]}]})"), false},
      {"generatedBy", "{\"generatedBy\":\"tools/x\",\"fields\":" + one + ",\"type\":\"GesturesData\"}", false},
      {"null lists", Document(R"({"RawTemplates":null})"), false},
      {"another type", Document(one, "\"Other\""), false},
      {"no type", "{\"fields\":" + one + "}", false},
      {"no fields", "{\"type\":\"GesturesData\"}", false},
      {"a key twice in the document", "{\"fields\":{},\"fields\":{},\"type\":\"GesturesData\"}", false},
      {"a key twice in the fields", Document(R"({"x":"a","x":"b"})"), false},
      {"a key twice in a template", Document(R"({"RawTemplates":[{"Name":"A","Name":"B"}]})"), false},
      {"a key twice in a point", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0,1],"Point":[2,3]}]}]})"), false},
      {"an unknown field", Document(R"({"y":1})"), false},
      {"an unknown template key", Document(R"({"RawTemplates":[{"Name":"A","Shape":1}]})"), false},
      {"an unknown point key", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0,1],"z":0}]}]})"), false},
      {"three coordinates", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0,1,2]}]}]})"), false},
      {"one coordinate", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0]}]}]})"), false},
      {"no coordinates", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"StrokeIndex":0}]}]})"), false},
      {"a stroke index beyond 32 bits", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0,1],"StrokeIndex":2147483648}]}]})"), false},
      {"a fractional stroke index", Document(R"({"RawTemplates":[{"Name":"A","Points":[{"Point":[0,1],"StrokeIndex":1.5}]}]})"), false},
      {"a template without a name", Document(R"({"RawTemplates":[{"Points":[]}]})"), false},
      {"a name that is a number", Document(R"({"RawTemplates":[{"Name":7}]})"), false},
      {"a list that is an object", Document(R"({"RawTemplates":{}})"), false},
      {"a template that is a list", Document(R"({"RawTemplates":[[]]})"), false},
      {"a point that is a number", Document(R"({"RawTemplates":[{"Name":"A","Points":[3]}]})"), false},
      {"x a number", Document(R"({"x":3})"), false},
      {"cut short", Document(one).substr(0, 40), false},
      {"text after the end", Document(one) + "{}", false},
      {"a list at the top", "[" + Document(one) + "]", false},
      {"not JSON", "GesturesData", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so nothing that a refused text may have left behind reaches the next
    // one.
    GesturesDataFields read;
    const bool taken = ReadGesturesDataText(c.text, read);
    EXPECT_EQ(taken, c.taken) << c.what;
    // After a refusal nothing is asserted about what read holds, nor about what the tree's reader
    // makes of the text.
    if (!taken) continue;
    const auto expected = ThroughTheTree(c.text);
    // An ASSERT leaves the whole test, so the first text wrongly taken hides the cases after it,
    // while a failed EXPECT lets the loop go on.
    ASSERT_TRUE(expected) << c.what << ": taken, though the tree's reader refuses it";
    // The number case depends on this being exact: 16777217 lies halfway between two floats, 1e-46
    // is below the smallest one and 1e39 above the largest, so both readers must convert them
    // alike, and -0.0 must keep its sign.
    EXPECT_EQ(Bits(read), Bits(*expected)) << c.what;
  }
}

}  // namespace
