// The analytics events the kit's mission calls make: their fields, the install record kept
// across launches, a damaged record, and the sink.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "../../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/analytics_event.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

using test_support::TempDir;
using ::testing::HasSubstr;

// Runs the kit's mission calls against a temporary data folder with analytics started, then reads
// the outcome back from analytics.jsonl, the install record or the sink. The start in SetUp reads
// no install record: that happens at the first mission event, so a test can still plant a damaged
// record or a folder in its place before making a call. Calling start again stands for a new
// launch, which begins a new session and reads the record anew. The kit's calls also need a
// current World, which the fixture holds for the whole test.
class AnalyticsEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    setDataDirectory(dir_ / "data");
    analytics_events::start({.version = "9.8.7", .platform = "native"});
  }
  // Runs before the members are destroyed, so analytics has stopped and the data directory no
  // longer points into dir_ when dir_ goes.
  void TearDown() override {
    analytics_events::stop();
    setDataDirectory({});
  }

  // The "event" of every line of analytics.jsonl that has one.
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> events;
    std::istringstream lines(readTextFile(sdk_log::file()));
    for (std::string line; std::getline(lines, line);) {
      // A line that is not JSON makes parse throw, which fails the calling test, so each use of
      // Events also checks that the log is well formed.
      const nlohmann::json json = nlohmann::json::parse(line);
      if (json.contains("event")) events.push_back(json["event"]);
    }
    return events;
  }

  // Writes five log lines but four events, since the set-up has none. The failure and the win pass
  // no mission number, so theirs has to come from the start before them.
  void PlayFirstLevelTwice() {
    publisher_kit::setUp();
    publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
    publisher_kit::missionFailed({{"missionName", "1 Level"}});
    publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
    publisher_kit::missionComplete({{"missionName", "1 Level"}});
  }

  TempDir dir_;
  World world_;
};

TEST_F(AnalyticsEvents, EachMissionCallGainsAnEventBesideItsFields) {
  PlayFirstLevelTwice();
  const std::string log = readTextFile(sdk_log::file());
  EXPECT_THAT(log, HasSubstr("{\"sdk\":\"publisher_kit\",\"call\":\"SetUp\"}\n"));  // no event for the set-up
  std::istringstream lines(log);
  std::string line;
  // The first read takes the SetUp line, the second the MissionStarted line that the checks below
  // need.
  std::getline(lines, line);
  std::getline(lines, line);
  const nlohmann::json first = nlohmann::json::parse(line);
  EXPECT_EQ(first["sdk"], "publisher_kit");
  EXPECT_EQ(first["call"], "MissionStarted");
  EXPECT_EQ(first["missionNumber"], 1);
  EXPECT_EQ(first["params"]["missionName"], "1 Level");

  const std::vector<nlohmann::json> events = Events();
  // Fatal on purpose: kinds has four entries, and a fifth event would index past its end.
  ASSERT_EQ(events.size(), 4u);
  const char* kinds[] = {"started", "failed", "started", "complete"};
  std::set<std::string> ids;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const nlohmann::json& e = events[i];
    EXPECT_EQ(e["kind"], kinds[i]);
    EXPECT_EQ(e["seq"], i + 1);
    EXPECT_EQ(e["mission"], 1);  // the failure and the win take the mission last started
    EXPECT_EQ(e["map"], "1 Level");
    EXPECT_EQ(e["version"], "9.8.7");
    EXPECT_EQ(e["platform"], "native");
    EXPECT_EQ(e["installId"], events[0]["installId"]);
    EXPECT_EQ(e["sessionId"], events[0]["sessionId"]);
    EXPECT_TRUE(analytics_events::isUuid(e["eventId"].get<std::string>()));
    // Checks the shape only, so an impossible date such as 2019-19-39 would pass; the exact
    // conversion is tested by AnalyticsTime.
    EXPECT_THAT(e["time"].get<std::string>(), ::testing::MatchesRegex("20[0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9]"));
    ids.insert(e["eventId"].get<std::string>());
  }
  // The set drops duplicates, so four entries for four events mean that no event id was repeated.
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_NE(events[0]["installId"], events[0]["sessionId"]);
}

TEST_F(AnalyticsEvents, TheInstallIdAndSequenceLastAcrossLaunchesAndSessionsDoNot) {
  PlayFirstLevelTwice();
  analytics_events::start({.version = "9.8.7", .platform = "native"});  // the next launch
  publisher_kit::missionStarted(2, {{"missionName", "2 Level"}});
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[4]["installId"], events[0]["installId"]);
  // The first launch used 1 to 4, so the next event carries 5 instead of starting over.
  EXPECT_EQ(events[4]["seq"], 5);
  EXPECT_NE(events[4]["sessionId"], events[0]["sessionId"]);
  const nlohmann::json record = nlohmann::json::parse(readTextFile(analytics_events::installFile()));
  // The whole record is compared, so a further field would fail here. Its seq is the last number
  // given out, not the next one.
  EXPECT_EQ(record, (nlohmann::json{{"installId", events[0]["installId"]}, {"seq", 5}}));
}

TEST_F(AnalyticsEvents, ADamagedInstallRecordGivesAWarningAndAFreshId) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Each text breaks one rule: not JSON, JSON but no object, an id that is no uuid, an id in
  // capitals, a seq below zero, a file too long. The last is valid JSON with a good id behind 5000
  // spaces, so only its size can get it refused.
  const Case cases[] = {
      {"garbage", "\x01\x02 not json"},
      {"a list", "[1,2]"},
      {"no uuid", R"({"installId":"me@example.com","seq":3})"},
      {"upper-case uuid", R"({"installId":"0C0A6E6B-1F1B-4C8B-9E8B-2C6A0B3D4E5F","seq":3})"},
      {"negative seq", R"({"installId":"0c0a6e6b-1f1b-4c8b-9e8b-2c6a0b3d4e5f","seq":-1})"},
      {"too large", std::string(5000, ' ') + R"({"installId":"0c0a6e6b-1f1b-4c8b-9e8b-2c6a0b3d4e5f","seq":1})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeTextFile(analytics_events::installFile(), c.text);
    // Starting again makes the kit forget the id of the round before, so it has to read the text
    // just written.
    analytics_events::start({.version = "1", .platform = "native"});
    // Capturing begins only after the start because the warning comes with the first event.
    LogCapture log;
    publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
    ASSERT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.texts(LogLevel::Warning)[0], HasSubstr("ANALYTICS: The install record '"));
    EXPECT_THAT(log.texts(LogLevel::Warning)[0], HasSubstr("a fresh install id"));
    // The log grows with every round, so the event of this round is the last one.
    const nlohmann::json event = Events().back();
    // The count starts over together with the id: a seq of 3 in the refused record does not lead
    // to 4.
    EXPECT_EQ(event["seq"], 1);
    EXPECT_NE(event["installId"], "0c0a6e6b-1f1b-4c8b-9e8b-2c6a0b3d4e5f");
    const nlohmann::json record = nlohmann::json::parse(readTextFile(analytics_events::installFile()));
    EXPECT_EQ(record["installId"], event["installId"]);  // replaced by a good one
  }
}

TEST_F(AnalyticsEvents, AFolderInPlaceOfTheRecordCostsOnlyItsKeeping) {
  // A folder at the record's path can be neither read as a file nor replaced by one, so loading
  // and saving both fail.
  std::filesystem::create_directories(analytics_events::installFile());
  LogCapture log;
  publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
  publisher_kit::missionComplete({{"missionName", "1 Level"}});
  const std::vector<std::string> warnings = log.texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);  // unreadable, then unsaved once
  EXPECT_THAT(warnings[1], HasSubstr("The install record was not saved"));
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(events.size(), 2u);
  // The id and the count live on in memory: the second event still gets 2 under the same id, and
  // its failed save adds no third warning.
  EXPECT_EQ(events[1]["seq"], 2);
  EXPECT_EQ(events[1]["installId"], events[0]["installId"]);
}

TEST_F(AnalyticsEvents, StoppedTheKitWritesItsLinesAsWithoutAnalytics) {
  analytics_events::stop();
  publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
  EXPECT_EQ(readTextFile(sdk_log::file()),
            "{\"sdk\":\"publisher_kit\",\"call\":\"MissionStarted\",\"missionNumber\":1,"
            "\"params\":{\"missionName\":\"1 Level\"}}\n");
  // The start in SetUp has left no record behind either, as no event was made.
  EXPECT_FALSE(std::filesystem::exists(analytics_events::installFile()));
  EXPECT_FALSE(analytics_events::droppedLine(3));
}

TEST_F(AnalyticsEvents, TheSinkGetsTheLoggedEventAsOneLine) {
  std::vector<std::string> sent;
  // The sink holds a reference to sent, a local of this test, so no event may be made once the
  // body has ended.
  analytics_events::setSink([&](std::string line) { sent.push_back(std::move(line)); });
  PlayFirstLevelTwice();
  const std::vector<nlohmann::json> events = Events();
  ASSERT_EQ(sent.size(), events.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].find('\n'), std::string::npos);
    // Compares parsed values, in which the order of the keys does not count; the raw text is
    // looked at separately below.
    EXPECT_EQ(nlohmann::json::parse(sent[i]), events[i]);
  }
  EXPECT_TRUE(sent[0].starts_with("{\"eventId\":"));  // the schema's order on the wire
}

TEST_F(AnalyticsEvents, TheDroppedCountTravelsAsAnEventOfItsOwn) {
  publisher_kit::missionStarted(3, {{"missionName", "3 Level"}});
  // The result is dereferenced unchecked, which relies on analytics running: after a stop
  // droppedLine gives nothing.
  const nlohmann::json dropped = nlohmann::json::parse(*analytics_events::droppedLine(42));
  EXPECT_EQ(dropped["kind"], "dropped");
  EXPECT_EQ(dropped["dropped"], 42);
  // Real events count from 1, so 0 cannot be mistaken for one of them. The next mission event then
  // gets 2, as the dropped count used up no number.
  EXPECT_EQ(dropped["seq"], 0);
  EXPECT_EQ(dropped["installId"], Events()[0]["installId"]);
  publisher_kit::missionFailed({{"missionName", "3 Level"}});
  EXPECT_EQ(Events().back()["seq"], 2);  // outside the install's sequence
}

TEST(AnalyticsIds, UuidsAreVersionFourAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = analytics_events::randomUuid();
    ASSERT_TRUE(analytics_events::isUuid(id)) << id;
    // Eight digits, a dash, four digits and a dash come to 14 characters, so index 14 is the
    // version digit. Index 19 opens the fourth group, where 8, 9, a or b marks the standard
    // variant.
    EXPECT_EQ(id[14], '4');
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // One character short. The next text has the full 36 characters, but a digit stands where the
  // first dash belongs, so a check of length alone would let it through.
  EXPECT_FALSE(analytics_events::isUuid("0c0a6e6b-1f1b-4c8b-9e8b-2c6a0b3d4e5"));
  EXPECT_FALSE(analytics_events::isUuid("0c0a6e6b11f1b-4c8b-9e8b-2c6a0b3d4e5f"));
}

TEST(AnalyticsTime, TheTextIsUtcToTheSecond) {
  EXPECT_EQ(analytics_events::utcText(0), "1970-01-01 00:00:00");
  // From 1970 to 2027 there are 57 years with 14 leap days, 20819 days in all; times 86400 seconds
  // that is 1798761600.
  EXPECT_EQ(analytics_events::utcText(1798761600), "2027-01-01 00:00:00");
}

}  // namespace
}  // namespace engine
