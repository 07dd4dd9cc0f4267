// The glyph tool end to end: template files in both forms, a line per drawing, bad lines and
// bad files, and results equal to the game's recognisers.
#include "app/glyph_command.h"
#include "app/glyph_io.h"

#include "engine/core/log.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/JsonNumbers.h"

#include "../gesture/gesture_samples.h"
#include "../support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

// One run of the tool. lines holds the standard output parsed line by line, and out the same text
// unparsed for comparing whole runs byte for byte.
struct GlyphRun {
  int code;
  std::vector<json> lines;
  std::string out, err;
};

GlyphRun Glyph(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  // The values in braces are evaluated from left to right, so the command has finished before the
  // two streams are read. With round brackets that order would not be given.
  GlyphRun run{runGlyphCommand(args, in, out, err), {}, out.str(), err.str()};
  std::istringstream lines(run.out);
  // With exceptions off, a line that is not JSON becomes a discarded value, so the test fails at
  // its own checks rather than by a throw here.
  for (std::string line; std::getline(lines, line);) run.lines.push_back(json::parse(line, nullptr, false));
  return run;
}

std::string Write(const test_support::TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = (dir / name).string();
  std::ofstream(path) << text;
  return path;
}

// Numbers go through FloatToJson, the same conversion the tests use for expected values, so that
// coordinates reach the tool unchanged and results can be compared for equality.
json PointArrays(const PointList& points) {
  json list = json::array();
  for (const DollarPoint& p : points) list.push_back({FloatToJson(p.Point.x), FloatToJson(p.Point.y), p.StrokeIndex});
  return list;
}

// The templates as a plain array of {"name", "points"} records.
std::string WritePlain(const test_support::TempDir& dir, const std::vector<GestureTemplate>& templates) {
  json plain = json::array();
  for (const auto& t : templates) plain.push_back({{"name", t.Name}, {"points", PointArrays(*t.Points)}});
  return Write(dir, "plain.json", plain.dump());
}

// Two drawings of each glyph, and one more of each to recognise.
struct Fixture {
  std::vector<GestureTemplate> templates;
  std::vector<std::pair<std::string, PointList>> drawings;
};

// The seed is fixed, so each call gives the same templates and drawings. One dice is drawn from
// throughout, so the order of the three Draw calls is part of the data: changing it changes the
// shapes of all that follow.
Fixture Glyphs() {
  gesture_samples::Dice dice(77);
  Fixture f;
  for (const auto& glyph : gesture_samples::Glyphs()) {
    f.templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
    f.templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
    f.drawings.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
  }
  return f;
}

// The id of each line is the name of the glyph that was drawn, which lets a test compare what was
// recognised with what was meant.
std::string Lines(const Fixture& f) {
  std::string input;
  for (const auto& [name, points] : f.drawings)
    input += json{{"id", name}, {"points", PointArrays(points)}}.dump() + "\n";
  return input;
}

TEST(GlyphRecognize, NamesEachDrawingAsTheGameDoesFromAGesturesDataFile) {
  const test_support::TempDir dir;
  const Fixture f = Glyphs();
  GesturesDataFields data;
  data.RawTemplates = f.templates;
  // The file is written by the game's own writer, so the test also covers reading that form back
  // without loss: a changed coordinate would show in the values compared below.
  const std::string file = Write(dir, "GesturesData.json", WriteGesturesDataDocument(data).dump());
  const GlyphRun run = Glyph({"recognize", "--templates", file}, Lines(f));
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), f.drawings.size());
  DollarOneRecognizer game;
  int named = 0;
  for (std::size_t i = 0; i < f.drawings.size(); ++i) {
    // The expected answer comes from the recogniser called directly on the same templates. 64 is
    // the number of points the tool takes when --n is not given.
    const auto expected = game.DoRecognition(f.drawings[i].second, 64, f.templates);
    EXPECT_EQ(run.lines[i]["id"], f.drawings[i].first);
    EXPECT_EQ(run.lines[i]["name"], *expected->Name);
    EXPECT_EQ(run.lines[i]["value"], FloatToJson(expected->Value));
    named += run.lines[i]["name"] == f.drawings[i].first;
  }
  // One drawing may be taken for another glyph, as the recogniser itself can be wrong. The exact
  // check is the equality with the game above.
  EXPECT_GE(named, static_cast<int>(f.drawings.size()) - 1);
}

TEST(GlyphRecognize, PlainTemplateArraysWithDollarPAndTheLiteralPathAgree) {
  const test_support::TempDir dir;
  const Fixture f = Glyphs();
  const std::string file = WritePlain(dir, f.templates);
  const GlyphRun fast = Glyph({"recognize", "--templates", file, "--recognizer", "dollarP", "--n", "32"}, Lines(f));
  const GlyphRun literal =
      Glyph({"recognize", "--templates", file, "--recognizer", "dollarP", "--n", "32", "--literal"}, Lines(f));
  ASSERT_EQ(fast.code, 0) << fast.err;
  // The whole output is compared as text, so the two paths must agree in names, values and order
  // for each drawing. The direct call below then ties the first value to the game's recogniser.
  EXPECT_EQ(fast.out, literal.out);
  DollarPRecognizer game;
  const auto expected = game.DoRecognition(f.drawings[0].second, 32, f.templates);
  EXPECT_EQ(fast.lines[0]["value"], FloatToJson(expected->Value));
}

TEST(GlyphRecognize, BadLinesGetAnErrorLineAndTheRestIsStillRecognised) {
  const test_support::TempDir dir;
  const std::string file = Write(dir, "t.json", R"([{"name": "v", "points": [[0, 10], [5, 0], [10, 10]]}])");
  const std::string good = R"({"points": [[0, 9, 0], [5, 1, 0], [10, 9, 0]]})";
  // The input has eight lines: 1 and 8 are good, 2, 3, 5, 6 and 7 are bad, and 4 is blank. The
  // blank one gets no answer but still counts in the numbering, so seven lines come out and the
  // error numbers jump from 3 to 5.
  const std::string input = good + "\nnot json\n" + R"({"points": 5})" + "\n\n" + R"({"id": 7, "points": [[1]]})" +
                            "\n" + R"({"id": "e", "points": []})" + "\n" + R"({"points": [[1, 2, 1.5]]})" + "\n" +
                            good + "\n";
  const GlyphRun run = Glyph({"recognize", "--templates", file}, input);
  // One bad line is enough for exit code 1, though the good lines have their answers.
  EXPECT_EQ(run.code, 1);
  ASSERT_EQ(run.lines.size(), 7u) << run.out;
  EXPECT_EQ(run.lines[0]["name"], "v");
  const int errorLines[] = {2, 3, 5, 6, 7};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(run.lines[k + 1]["line"], errorLines[k]) << run.lines[k + 1];
    EXPECT_TRUE(run.lines[k + 1]["error"].is_string());
  }
  EXPECT_EQ(run.lines[4]["id"], "e");
  EXPECT_EQ(run.lines[4]["error"], "the drawing has no points");
  EXPECT_NE(run.lines[3]["error"].get<std::string>().find("points[0]"), std::string::npos);
  EXPECT_EQ(run.lines[6]["name"], "v");
}

// Many lines, some bad and some blank, on several threads: the same lines in the same order
// as on one, $P error lines included (a template too short for n reads out of range).
TEST(GlyphRecognize, OnSeveralThreadsTheLinesComeOutInInputOrder) {
  const test_support::TempDir dir;
  Fixture f = Glyphs();
  // A template of one point, which cannot fill the 16 points asked for below, brings $P to print
  // error lines. Without it the comparison of the error output would have little to compare.
  f.templates.emplace_back("tap", PointList{{10, 10, 0}});
  const std::string file = WritePlain(dir, f.templates);
  std::string input;
  // The copies 0, 7, 14 and so on to 147 add a blank and a bad line, which is 22 times. Blank
  // lines give no output, so the count below is 150 times the drawings plus 22.
  for (int copy = 0; copy < 150; ++copy) input += Lines(f) + (copy % 7 == 0 ? "\nnot json\n" : "");
  for (const char* recognizer : {"dollar1", "dollarP"}) {
    const std::vector<std::string> args = {"recognize", "--templates", file, "--recognizer", recognizer, "--n", "16"};
    auto withJobs = [&](const char* jobs) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"--jobs", jobs});
      return Glyph(a, input);
    };
    const GlyphRun one = withJobs("1");
    const GlyphRun many = withJobs("5");
    EXPECT_EQ(one.code, 1);
    EXPECT_EQ(many.code, 1);
    EXPECT_EQ(one.lines.size(), 150 * f.drawings.size() + 22);
    // Output is compared as a whole, so a line that overtakes another on a faster thread fails the
    // test. The error text must keep the order too.
    EXPECT_EQ(one.out, many.out) << recognizer;
    EXPECT_EQ(one.err, many.err) << recognizer;
    EXPECT_EQ(one.out, Glyph(args, input).out) << "the default, one thread per core";
  }
}

// One-point drawings with $P at the largest n make error lines for nearly every template and
// start: each drawing's are cut to 1 KiB and end with a line giving their full length.
TEST(GlyphRecognize, EachLinesErrorTextIsCappedAndSaysHowMuchThereWas) {
  const test_support::TempDir dir;
  const Fixture f = Glyphs();
  const std::string file = WritePlain(dir, f.templates);
  const PointList onePoint = {{1, 1, 0}};
  std::size_t errorLines = 0, errorBytes = 0;
  // Counts what one such drawing prints without a cap, for use in the expected summary line. The 8
  // added to each line is the room that "glyph: " and a line break take.
  DollarPRecognizer game([&](std::string_view line) { ++errorLines, errorBytes += 8 + line.size(); });
  game.DoRecognition(onePoint, 1024, f.templates);
  // Makes sure that the text is far over the cap of 1 KiB, or the test would pass without any
  // cutting.
  ASSERT_GT(errorBytes, 10u * 1024);

  const std::string tap = json{{"points", PointArrays(onePoint)}}.dump() + "\n";
  std::string input;
  // Copies 0 and 30 are sets of ordinary drawings and the other 58 are the one-point drawing,
  // hence the 58 summaries expected at the end.
  for (int copy = 0; copy < 60; ++copy) input += copy % 30 == 0 ? Lines(f) : tap;  // the same shapes again and again
  const std::vector<std::string> args = {"recognize", "--templates", file, "--recognizer", "dollarP", "--n", "1024"};
  auto withJobs = [&](const char* jobs) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--jobs", jobs});
    return Glyph(a, input);
  };
  const GlyphRun one = withJobs("1");
  // Error lines from the recogniser do not make an input line bad: each drawing still has its
  // answer, so the exit code is 0.
  ASSERT_EQ(one.code, 0) << one.err.substr(0, 2000);
  EXPECT_EQ(one.err, withJobs("6").err);
  std::istringstream err(one.err);
  std::string block;
  long line = 0;
  int taps = 0;
  // Walks through the error text and the input side by side. Text gathers in block until a summary
  // line closes it; then line is moved on to the next one-point drawing in the input, which must
  // be the one the summary names.
  for (std::string text; std::getline(err, text);) {
    block += text + "\n";
    if (text.find("glyph: ... line ") != 0) continue;
    ++line;
    // Each skipped drawing still counts as a line. For the first summary line becomes 1, then
    // grows by one for each ordinary drawing in front, so it ends at the number of drawings plus
    // 1.
    while (input.substr(0, input.find('\n') + 1) != tap) {  // lines without errors print none
      input.erase(0, input.find('\n') + 1);
      ++line;
    }
    input.erase(0, tap.size());
    const std::string summary = "glyph: ... line " + std::to_string(line) + ": " + std::to_string(errorLines) +
                                " error lines, " + std::to_string(errorBytes) + " bytes in all; the first ";
    EXPECT_EQ(text.rfind(summary, 0), 0u) << text;
    // block ends with the summary and its line break. Both are taken off, so the cap is checked on
    // the error text alone.
    EXPECT_LE(block.size() - text.size() - 1, 1024u);
    block.clear();
    ++taps;
  }
  EXPECT_EQ(taps, 58);
  // Text left over here would belong to a drawing without a summary.
  EXPECT_EQ(block, "");
}

TEST(GlyphRecognize, AnyDrawingGetsAnAnswer) {
  const test_support::TempDir dir;
  const Fixture f = Glyphs();
  const std::string file = WritePlain(dir, f.templates);
  json big = json::array();
  // 100000 points is the largest drawing accepted; one more is refused in the tests further down.
  // Dividing by 5000 spreads them over 20 strokes, numbered 0 to 19.
  for (int i = 0; i < 100000; ++i) big.push_back({i % 640, (i * 7919) % 480, i / 5000});
  // The other lines hold numbers that arithmetic handles badly: NaN and infinities as texts, null,
  // 1e300, which no float can hold, 1e-320, which is too small for one, and three equal points,
  // whose path has no length.
  const std::string input = json{{"points", big}}.dump() + "\n" + R"({"points": [[1, 1]]})" + "\n" +
                            R"({"points": [["NaN", 1], [null, 2], [3, "Infinity"], [4, "-Infinity"]]})" + "\n" +
                            R"({"points": [[1e38, -1e38], [-3e38, 3e38], [1e300, 0], [0, 1e-320]]})" + "\n" +
                            R"({"points": [[5, 5], [5, 5], [5, 5]]})" + "\n";
  for (const char* recognizer : {"dollar1", "dollarP"}) {
    const GlyphRun run = Glyph({"recognize", "--templates", file, "--recognizer", recognizer}, input);
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    ASSERT_EQ(run.lines.size(), 5u) << recognizer;
    // What the value is does not matter here: the test asks that each drawing gets an answer and
    // not an error line.
    for (const json& line : run.lines) EXPECT_TRUE(line.contains("value")) << line;
  }
}

TEST(GlyphNormalize, WritesTheChosenStage) {
  // Two strokes of length 10 each. The last point has stroke 1, which lets the test see that
  // resampling keeps the strokes apart.
  const std::string drawing = R"({"id": 1, "points": [[0, 0, 0], [10, 0, 0], [10, 10, 1], [0, 10, 1]]})";
  const GlyphRun resampled = Glyph({"normalize", "--n", "8", "--step", "RESAMPLED"}, drawing + "\n");
  ASSERT_EQ(resampled.code, 0) << resampled.err;
  EXPECT_EQ(resampled.lines[0]["id"], 1);
  const json& points = resampled.lines[0]["points"];
  // Both 8 and 9 points are accepted for n 8, so the exact count is not fixed here. The first
  // point and the stroke of the last one are.
  EXPECT_TRUE(points.size() == 8 || points.size() == 9) << points;
  EXPECT_EQ(points.front(), json::parse("[0, 0, 0]"));
  EXPECT_EQ(points.back()[2], 1);
  // The stage can be given by its number as well as by its name. For $P this one holds a single
  // zero point whatever was drawn, and that is what the tool must write.
  const GlyphRun rotated = Glyph({"normalize", "--recognizer", "dollarP", "--step", "2"}, drawing + "\n");
  EXPECT_EQ(rotated.lines[0]["points"], json::parse("[[0, 0, 0]]"));
  const GlyphRun full = Glyph({"normalize"}, drawing + "\n");
  // Without options the tool writes 64 points, the same default as for recognising.
  EXPECT_EQ(full.lines[0]["points"].size(), 64u);
}

TEST(GlyphList, NamesInOrderWithTheirCounts) {
  const test_support::TempDir dir;
  const std::string file =
      Write(dir, "t.json", R"([{"name": "b", "points": [[0, 0]]}, {"name": "a", "points": [[0, 0], [1, 1]]},
                                                    {"name": "b", "points": [[0, 0], [1, 1], [2, 2]]}])");
  const GlyphRun run = Glyph({"list", "--templates", file});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.lines.size(), 2u);
  // The two templates named "b" become one line, with their point counts 1 and 3 in file order. It
  // comes first because "b" appears first in the file; the names are not sorted.
  EXPECT_EQ(run.lines[0], json::parse(R"({"name": "b", "count": 2, "points": [1, 3]})"));
  EXPECT_EQ(run.lines[1], json::parse(R"({"name": "a", "count": 1, "points": [2]})"));
}

TEST(GlyphCommand, HelpAndBadArguments) {
  const GlyphRun help = Glyph({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: spellstride glyph"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // All of these are usage errors with exit code 2. The cases for numbers cover both ends of a
  // range, a sign, and "64x", where reading just the leading digits would wrongly accept 64.
  const std::vector<Case> cases = {
      {{}, "a command is needed"},
      {{"draw"}, "unknown command 'draw'"},
      {{"recognize"}, "recognize needs --templates FILE"},
      {{"recognize", "--templates"}, "--templates needs a value"},
      {{"normalize", "--n", "0"}, "--n must be a whole number from 1 to 1024"},
      {{"normalize", "--n", "64x"}, "--n must be a whole number"},
      {{"normalize", "--step", "SKEWED"}, "--step must be"},
      {{"normalize", "--recognizer", "dollar2"}, "--recognizer must be dollar1 or dollarP"},
      {{"normalize", "--fast"}, "unknown argument '--fast'"},
      {{"recognize", "--jobs", "0"}, "--jobs must be a whole number from 1 to 256"},
      {{"recognize", "--jobs", "257"}, "--jobs must be a whole number from 1 to 256"},
      {{"recognize", "--jobs", "-3"}, "--jobs must be a whole number"},
  };
  for (const Case& c : cases) {
    const GlyphRun run = Glyph(c.args);
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(GlyphCommand, DamagedTemplateFilesAreNamedAndNothingIsRead) {
  const test_support::TempDir dir;
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message leads to the place of the damage, such as the second point of the first template
  // as [0].points[1]. Both file forms are covered, as their paths are written differently.
  const Case cases[] = {
      {"{\"type\": \"GesturesData\", \"fields\": {", "not valid JSON"},
      {R"({"type": "GesturesData", "fields": {"RawTemplates": [{"Name": "a", "Points": [{"Point": [1]}]}]}})",
       "RawTemplates[0].Points[0].Point: expected [x, y]"},
      {R"({"type": "SpellData", "fields": {}})", "expected {\"type\": \"GesturesData\""},
      {R"([{"name": "a", "points": [[1, 2], [3]]}])", "[0].points[1]: expected [x, y, stroke]"},
      {R"([{"name": "a"}])", "[0]: expected {\"name\""},
  };
  for (const Case& c : cases) {
    const std::string file = Write(dir, "bad.json", c.text);
    const GlyphRun run = Glyph({"recognize", "--templates", file}, R"({"points": [[1, 2]]})");
    EXPECT_EQ(run.code, 2) << c.text;
    // A sound drawing was given as input, so the empty output shows that a damaged template file
    // stops the run before any drawing is answered.
    EXPECT_TRUE(run.out.empty());
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const GlyphRun missing = Glyph({"list", "--templates", (dir / "none.json").string()});
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("Cannot open '" + (dir / "none.json").string() + "'"), std::string::npos) << missing.err;
}

// Files that once grew without end, overflowed the stack or filled memory.
TEST(GlyphCommand, HostileTemplateFilesAreRefusedInOneShortLine) {
  const test_support::TempDir dir;
  // One point more than the limit of 100000. The json constructor with a count repeats the same
  // point that many times.
  const std::string tooMany = json::array({{{"name", "a"}, {"points", json(100001, json::array({1, 2}))}}}).dump();
  // The cases are a device without an end, 60000 nested arrays, one point too many, and a
  // coordinate of 100000 characters that the message quotes.
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "STORAGE: Cannot read '/dev/zero': not a regular file (a device)"},
      {Write(dir, "deep.json", std::string(60000, '[') + std::string(60000, ']')), "nested deeper than 256 levels"},
      {Write(dir, "many.json", tooMany), "[0].points: 100001 points, more than 100000"},
      {Write(dir, "long.json", R"([{"name": "a", "points": [[1, ")" + std::string(100000, 'x') + R"("]]}])"),
       "[0].points[0]: expected numbers for x and y, got [1,\"xxxx"},
  };
  for (const auto& [file, message] : cases) {
    const GlyphRun run = Glyph({"list", "--templates", file});
    EXPECT_EQ(run.code, 2) << message;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err.substr(0, 300);
    // The limit holds for the whole error output. It fails if the message quotes the long
    // coordinate in full instead of just its start.
    EXPECT_LT(run.err.size(), 300u);
  }
}

TEST(GlyphRecognize, HostileLinesGetAnErrorLineAndTheNextLineIsStillRead) {
  const test_support::TempDir dir;
  const std::string file = Write(dir, "t.json", R"([{"name": "v", "points": [[0, 10], [5, 0], [10, 10]]}])");
  const std::string good = R"({"points": [[0, 9, 0], [5, 1, 0], [10, 9, 0]]})";
  // The same limits as for template files, now for single input lines. The text of kMaxLineBytes
  // goes over the limit through the JSON around it. The last literal is split after \xFF because
  // the 0 that follows would otherwise be read as part of the escape.
  const std::pair<std::string, std::string> cases[] = {
      {std::string(60000, '[') + std::string(60000, ']'), "nested deeper than 256 levels"},
      {json{{"id", 3}, {"points", json(100001, json::array({1, 2}))}}.dump(),
       "points: 100001 points, more than 100000"},
      {"{\"points\": \"" + std::string(kMaxLineBytes, 'x') + "\"}", "the line is longer than 16777216 bytes"},
      {"{\"points\": [[262.\xFF\xFF"
       "0, 621]]}",
       "not valid JSON"},  // quoted in the message, not UTF-8
  };
  for (const auto& [line, message] : cases) {
    const GlyphRun run = Glyph({"recognize", "--templates", file}, line + "\n" + good + "\n");
    EXPECT_EQ(run.code, 1);
    // Exactly two answers: one error for the bad line, then the result for the good one, so the
    // reader has found the start of the next line each time.
    ASSERT_EQ(run.lines.size(), 2u) << message;
    EXPECT_NE(run.lines[0]["error"].get<std::string>().find(message), std::string::npos) << run.lines[0];
    EXPECT_EQ(run.lines[1]["name"], "v");
  }
}

TEST(GlyphLines, ALineLongerThanTheLimitIsPassedOverToItsEnd) {
  std::istringstream in("12345\n123456\n\n1234567");
  // The limit is 5 bytes without the line break: "12345" just fits and "123456" does not. The
  // empty third line is a line and not the end. The last one is too long and has no line break,
  // and the end must still be reported after it.
  LineReader reader(in, 5);
  std::string line;
  const std::pair<LineRead, std::string> expected[] = {{LineRead::Line, "12345"},
                                                       {LineRead::TooLong, ""},
                                                       {LineRead::Line, ""},
                                                       {LineRead::TooLong, ""},
                                                       {LineRead::End, ""}};
  for (const auto& [read, text] : expected) {
    EXPECT_EQ(reader.next(line), read) << text;
    // The text must be empty after TooLong and End, so a caller does not see the start of a long
    // line or the content of the line before.
    EXPECT_EQ(line, text);
  }
  std::istringstream last("no newline");
  LineReader lastReader(last, 100);
  // A last line without a line break is handed out like the others, and the end comes with the
  // next call.
  EXPECT_EQ(lastReader.next(line), LineRead::Line);
  EXPECT_EQ(line, "no newline");
  EXPECT_EQ(lastReader.next(line), LineRead::End);
  // A line longer than a read block is still kept whole.
  const std::string longLine(200000, 'x');
  std::istringstream blocks(longLine + "\nend\n");
  // The limit of 300000 lies above the 200000 characters of the line, so it must come back whole.
  // The line "end" after it shows that nothing was lost or repeated where the blocks meet.
  LineReader blockReader(blocks, 300000);
  EXPECT_EQ(blockReader.next(line), LineRead::Line);
  EXPECT_EQ(line, longLine);
  EXPECT_EQ(blockReader.next(line), LineRead::Line);
  EXPECT_EQ(line, "end");
}

// The game's rule: a template without points is skipped with one warning, the rest is used.
TEST(GlyphCommand, TemplatesWithoutPointsAreSkippedWithOneWarning) {
  const test_support::TempDir dir;
  // Both file forms, and both ways to have no points: an empty array in the first and no "Points"
  // field at all in the second.
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {R"([{"name": "a", "points": [[1, 2], [5, 9]]}, {"name": "b", "points": []}])", R"([1] "b")"},
      {R"({"type": "GesturesData", "fields": {"RawTemplates": [{"Name": "b"}, {"Name": "a", "Points": [{"Point": [1, 2]},
          {"Point": [5, 9]}]}]}})",
       R"(RawTemplates[0] "b")"},
  };
  for (const auto& c : cases) {
    const std::string file = Write(dir, "odd.json", c.text);
    // The capture must exist before the command runs to see its warnings. A new one for each case
    // starts empty, so the check below means one warning per file.
    engine::LogCapture log;
    const GlyphRun run = Glyph({"list", "--templates", file});
    EXPECT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << run.out;
    EXPECT_EQ(run.lines[0], json::parse(R"({"name": "a", "count": 1, "points": [2]})"));
    // The whole list of warnings is compared, so a second warning fails as well as none. The text
    // names the file and gives the place and name of the skipped template.
    EXPECT_EQ(log.texts(engine::LogLevel::Warning),
              std::vector<std::string>{file +
                                       ": templates without points are skipped, as no drawing can be compared "
                                       "with them: " +
                                       c.named});
  }
}

}  // namespace
