// The analytics report from files: the funnel's numbers on a fixture of four installs (copies,
// failures and retries, one that stops on a failure), damaged lines, limits and the picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/temp_dir.h"
#include "app/analytics_command.h"
#include "app/analytics_event_file.h"
#include "app/analytics_sqlite.h"
#include "engine/render/image_codec.h"
#include "engine/storage/data_dir.h"

namespace {

using test_support::TempDir;
using ::testing::HasSubstr;

const std::filesystem::path kFixture = std::filesystem::path(SPELLSTRIDE_TEST_DATA_DIR) / "analytics" / "funnel_events.jsonl";

// The outcome of one command: its exit code, the text for the reader in out and the complaints in
// err, kept apart so a test can tell where a message went.
struct Report {
  int code;
  std::string out;
  std::string err;
};

// Runs the command inside the test process with "report" put in front of the words, so the tests
// give just what follows it.
Report report(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  std::vector<std::string> words = {"report"};
  words.insert(words.end(), args.begin(), args.end());
  const int code = runAnalyticsCommand(words, out, err);
  return {code, out.str(), err.str()};
}

// A: fails 1, wins it at the second try, fails 2 and stops. B: wins 1 and 2, starts 3.
// C: fails 1 three times and stops. D (a browser): wins 1; its queue dropped 5 events.
Funnel expectedFunnel() {
  Funnel funnel;
  // Attempts are A 2, B 1, C 3 and D 1, which makes 7; failures are A 1 and C 3. The winners A, B
  // and D needed 2, 1 and 1 attempts, together 4. C failed last and did not go on, so it stopped
  // here.
  funnel.levels[1] = {.map = "1 Level", .startedInstalls = 4, .finishedInstalls = 3, .attempts = 7, .failures = 4,
                      .winners = 3, .attemptsToWin = 4, .stoppedHere = 1};
  funnel.levels[2] = {.map = "2 Level", .startedInstalls = 2, .finishedInstalls = 1, .attempts = 2, .failures = 1,
                      .winners = 1, .attemptsToWin = 1, .stoppedHere = 1};
  // B started this level and neither won nor failed it, so it does not count as stopped here: that
  // takes a failure as the last result.
  funnel.levels[3] = {.map = "3 Level", .startedInstalls = 1, .finishedInstalls = 0, .attempts = 1, .failures = 0,
                      .winners = 0, .attemptsToWin = 0, .stoppedHere = 0};
  funnel.installs = 4;
  // The 19 are 10 starts, 5 failures and 4 wins over the three levels. The record of the dropped
  // events is not among them; its number goes into dropped.
  funnel.events = 19;
  funnel.dropped = 5;
  return funnel;
}

TEST(AnalyticsReport, TheFixturesFunnelCountsEachEventIdOnce) {
  SqliteEvents store;
  EventFileTally tally;
  std::string error;
  int copies = 0;
  // add returns false for an event id that the store already holds, so the negated result adds one
  // for each copy.
  ASSERT_TRUE(readEventFile(kFixture, [&](const StoredEvent& e) { copies += !store.add(e); }, tally, error)) << error;
  EXPECT_EQ(copies, 3);
  EXPECT_EQ(tally.damaged, 1);
  EXPECT_EQ(store.funnel(), expectedFunnel());
}

TEST(AnalyticsReport, PrintsTheTableAndNamesTheDamagedLine) {
  // One pass over the file gives 25 lines: 23 events, 3 of them copies, a damaged line and the
  // set-up line. In the second pass all 23 are copies, so 46 events hold 3 + 23 = 26 copies and 20
  // distinct ids.
  const Report run = report({kFixture.string(), kFixture.string()});  // the same file twice: all copies
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("50 lines in 2 files: 46 events, 26 of them copies counted once, 2 damaged lines\n"));
  EXPECT_THAT(run.out, HasSubstr("4 installs, 19 events, 5 dropped unsent\n"));
  // The two ratios come from the funnel's numbers: 4 failures in 7 attempts give 0.57, and 4
  // attempts for 3 winners give 1.33. Level 3 below has no winner to divide by and prints a dash.
  EXPECT_THAT(run.out, HasSubstr("    1  1 Level             4         3         4         7          0.57       1.33        1\n"));
  EXPECT_THAT(run.out, HasSubstr("    3  3 Level             1         0         0         1          0.00          -        0\n"));
  EXPECT_THAT(run.err, HasSubstr("funnel_events.jsonl:25: not a JSON object"));
}

TEST(AnalyticsReport, WithoutFilesItReadsTheDataFoldersLog) {
  TempDir dir;
  std::filesystem::copy_file(kFixture, dir / "analytics.jsonl");
  const Report run = report({"--data-dir", dir.path().string()});
  // The data directory holds for the whole process, so it is put back before the temporary folder
  // goes, or later tests would inherit a path that no longer exists.
  engine::setDataDirectory({});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("4 installs, 19 events"));
}

TEST(AnalyticsReport, BadWordsAndUnreadableFilesAreRefused) {
  TempDir dir;
  // Exit code 1 stands for a file that cannot be used and 2 for words that make no sense.
  // /dev/zero has no end, so it must be refused by its kind before it is read.
  const struct {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{(dir / "missing.jsonl").string()}, 1, "missing.jsonl' cannot be read: no such file"},
      {{dir.path().string()}, 1, "is not a regular file"},
      {{"/dev/zero"}, 1, "is not a regular file"},
      {{"--frames"}, 2, "unknown option '--frames'"},
      {{"--png"}, 2, "--png needs a value"},
      {{"--png", ""}, 2, "--png needs a path"},
      {{"--clickhouse", "http://127.0.0.1:1/", kFixture.string()}, 2, "give no FILE or --data-dir with it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Report run = report(c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_THAT(run.err, HasSubstr(c.says));
  }
  // The helper puts "report" in front, so an unknown first word has to go to the command directly.
  std::ostringstream out, err;
  EXPECT_EQ(runAnalyticsCommand({"funnel"}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("unknown analytics command 'funnel'"));
}

TEST(AnalyticsReport, EachDamagedLineSaysWhy) {
  const std::string good =
      R"("eventId":"e","installId":"i","sessionId":"s","version":"0.1.0","platform":"native","mission":1,)"
      R"("map":"1 Level","kind":"started","time":"2027-01-04 00:35:29","seq":1)";
  // Swaps one part of the good line for a bad one, so each case has a single fault. The part must
  // stand in the line exactly as written: otherwise find gives npos and replace throws.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string line = "{" + good + "}";
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  // Several cases sit just past a limit. 4294967296 is one more than 32 bits hold, 1e999 is too
  // large for a double and so spoils the whole line, and the 70000 spaces are valid JSON but over
  // the byte limit. With the kind "dropped" the line needs a number that a "started" line does
  // not.
  const struct {
    std::string line;
    const char* why;
  } cases[] = {
      {"[1]", "not a JSON object"},
      {std::string(300, '[') + std::string(300, ']'), "not a JSON object"},
      {"{\"event\":" + std::string(70000, ' ') + "{}}", "longer than 65536 bytes"},
      {R"({"event":[]})", "\"event\" is not an object"},
      {with(R"("kind":"started")", R"("kind":"won")"), "\"kind\" is not started"},
      {with(R"("platform":"native")", R"("platform":"ios")"), "\"platform\" is not native or browser"},
      {with("2027-01-04 00:35:29", "2027-01-04T00:35:29Z"), "\"time\" is not YYYY-MM-DD hh:mm:ss"},
      {with(R"("seq":1)", R"("seq":-1)"), "\"seq\" is not a whole number"},
      {with(R"("seq":1)", R"("seq":1e999)"), "not a JSON object"},
      {with(R"("mission":1)", R"("mission":4294967296)"), "\"mission\" is not a whole number"},
      {with(R"("mission":1)", R"("mission":1.5)"), "\"mission\" is not a whole number"},
      {with(R"("kind":"started")", R"("kind":"dropped")"), "\"dropped\" is not a whole number"},
      {with(R"("map":"1 Level")", R"("map":")" + std::string(300, 'x') + "\""), "\"map\" is not a text"},
      {with(R"("installId":"i")", R"("installId":"")"), "is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 120));
    const auto parsed = parseEventLine(c.line);
    // parseEventLine has three results: a text with the reason for a damaged line, the event
    // itself, or monostate for a sound line that carries no event. The two checks after the loop
    // cover the other two.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_THAT(std::get<std::string>(parsed), HasSubstr(c.why));
  }
  EXPECT_TRUE(std::holds_alternative<StoredEvent>(parseEventLine("{" + good + "}")));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(parseEventLine(R"({"sdk":"social_events","call":"ActivateApp"})")));
}

TEST(AnalyticsReport, AnOverlongLineCostsOnlyItself) {
  TempDir dir;
  std::ifstream fixture(kFixture);
  std::string firstEvent;
  std::getline(fixture, firstEvent);
  std::getline(fixture, firstEvent);  // after the set-up line
  // The first line is 3 MiB long, far over the limit of 65536 bytes. The reader must drop it to
  // its line break and start afresh, so the event behind it still counts and the exit code stays
  // 0.
  std::ofstream(dir / "long.jsonl") << std::string(3 << 20, 'x') << "\n" << firstEvent << "\n";
  const Report run = report({(dir / "long.jsonl").string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("2 lines in 1 file: 1 events, 0 of them copies counted once, 1 damaged lines"));
  EXPECT_THAT(run.err, HasSubstr("long.jsonl:1: longer than 65536 bytes"));
}

TEST(AnalyticsReport, ThePictureShowsTheFunnelAndTheDropOff) {
  TempDir dir;
  const Report run = report({kFixture.string(), "--png", (dir / "funnel.png").string()});
  ASSERT_EQ(run.code, 0) << run.err;
  const engine::ImageCodec::Image image = engine::ImageCodec::readFile(dir / "funnel.png");
  ASSERT_TRUE(image.ok()) << image.error;
  EXPECT_EQ(image.width, 1400);
  EXPECT_EQ(image.height, 900);
  // Counts the pixels of exactly this colour, so blended edges do not count. The limits below are
  // therefore rough lower bounds, not exact areas.
  const auto count = [&](engine::Color32 color) {
    return std::count(image.pixels.begin(), image.pixels.end(), color);
  };
  // Bars of all three kinds are there, the funnel's the largest.
  const long started = count({165, 200, 236, 255});
  const long finished = count({31, 119, 180, 255});
  const long stopped = count({214, 39, 40, 255});
  EXPECT_GT(started, 10000);
  EXPECT_GT(finished, 10000);
  EXPECT_GT(stopped, 5000);

  // funnel.png is a file, so nothing can be written beneath it. The option itself is well formed,
  // which makes this exit code 1 and not 2.
  const Report unwritable = report({kFixture.string(), "--png", (dir / "funnel.png" / "x.png").string()});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_THAT(unwritable.err, HasSubstr("--png: "));
}

}  // namespace
