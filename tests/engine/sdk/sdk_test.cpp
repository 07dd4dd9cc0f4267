// The analytics SDK stand-ins: what they record in memory and in analytics.jsonl.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "../../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/sdk/social_events.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"

namespace engine {
namespace {

using test_support::TempDir;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks both places a reported SDK call goes to: the list kept by the current World, and one JSON
// line appended to analytics.jsonl in the data folder. The list begins empty with each World and
// comes back into view when a nested one ends, while the file outlives them. The calls return
// whether the append worked, and a failed append still leaves the call in memory. Analytics events
// are not started here, so the expected lines hold the calls' own fields only.
class Sdk : public ::testing::Test {
 protected:
  void SetUp() override { setDataDirectory(dir_ / "data"); }
  void TearDown() override { setDataDirectory({}); }

  std::string LogText() const { return readTextFile(sdk_log::file()); }

  // Joins SDK and call name, as in "publisher_kit.SetUp", so that one list shows the order across
  // both SDKs.
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const SdkCall& call : sdk_log::calls()) names.push_back(call.sdk + "." + call.call);
    return names;
  }

  TempDir dir_;
  // Optional so that a test can end the world early with reset and see what the calls do without
  // one.
  std::optional<World> world_{std::in_place};
};

TEST_F(Sdk, TheLogFileIsInTheDataDirectory) { EXPECT_EQ(sdk_log::file(), dir_ / "data" / "analytics.jsonl"); }

TEST_F(Sdk, MissionStartedIsRecordedWithItsNumberAndParameters) {
  EXPECT_TRUE(publisher_kit::missionStarted(1, {{"missionName", "1 Level"}}));
  ASSERT_EQ(sdk_log::calls().size(), 1u);
  const SdkCall& call = sdk_log::calls()[0];
  EXPECT_EQ(call.sdk, "publisher_kit");
  EXPECT_EQ(call.call, "MissionStarted");
  EXPECT_EQ(call.args["missionNumber"], 1);
  EXPECT_EQ(call.args["params"]["missionName"], "1 Level");
  // In memory the number and the parameters sit under args; in the file they stand beside sdk and
  // call at the top level. The text is compared whole, so the order of the fields and the closing
  // newline count too.
  EXPECT_EQ(LogText(), R"({"sdk":"publisher_kit","call":"MissionStarted","missionNumber":1,)"
                       R"("params":{"missionName":"1 Level"}})"
                       "\n");
}

TEST_F(Sdk, EveryPublisherCallIsOneLineInOrder) {
  publisher_kit::setUp();
  // A negative number is written as it is, neither clamped nor refused.
  publisher_kit::missionStarted(-4, {{"missionName", "-4 Level"}});
  publisher_kit::missionComplete({{"missionName", "5 Level"}});
  publisher_kit::missionFailed({{"missionName", "3 Level"}});
  EXPECT_EQ(LogText(),
            "{\"sdk\":\"publisher_kit\",\"call\":\"SetUp\"}\n"
            "{\"sdk\":\"publisher_kit\",\"call\":\"MissionStarted\",\"missionNumber\":-4,"
            "\"params\":{\"missionName\":\"-4 Level\"}}\n"
            "{\"sdk\":\"publisher_kit\",\"call\":\"MissionComplete\","
            "\"params\":{\"missionName\":\"5 Level\"}}\n"
            "{\"sdk\":\"publisher_kit\",\"call\":\"MissionFailed\","
            "\"params\":{\"missionName\":\"3 Level\"}}\n");
  EXPECT_THAT(CallNames(), ElementsAre("publisher_kit.SetUp", "publisher_kit.MissionStarted",
                                       "publisher_kit.MissionComplete", "publisher_kit.MissionFailed"));
}

TEST_F(Sdk, ParametersMayHoldAnyKindOfValue) {
  publisher_kit::missionComplete({{"name", "x"}, {"count", 3}, {"ok", true}, {"ratio", 0.5}});
  // The parameters come out sorted by key, not in the order given: count is passed second but
  // written first.
  EXPECT_THAT(LogText(), HasSubstr(R"("params":{"count":3,"name":"x","ok":true,"ratio":0.5})"));
}

// What is kept in memory is the world's: the file is the data folder's and stays.
TEST_F(Sdk, EachWorldKeepsItsOwnCallsAndTheFileKeepsThemAll) {
  publisher_kit::setUp();
  {
    // Constructing a World makes it the current one, so calls now shows its empty list. When the
    // block ends the fixture's world is current again, with its own SetUp call and without the
    // ActivateApp made in between.
    World next;
    EXPECT_TRUE(sdk_log::calls().empty());
    social_events::activateApp();
    EXPECT_THAT(CallNames(), ElementsAre("social_events.ActivateApp"));
  }
  EXPECT_THAT(CallNames(), ElementsAre("publisher_kit.SetUp"));
  EXPECT_EQ(LogText(),
            "{\"sdk\":\"publisher_kit\",\"call\":\"SetUp\"}\n"
            "{\"sdk\":\"social_events\",\"call\":\"ActivateApp\"}\n");
}

TEST_F(Sdk, WithNoWorldThereIsNothingToKeepTheCallsIn) {
  world_.reset();
  ASSERT_EQ(World::current(), nullptr);
  // Recording and reading both throw: a call without a world is treated as a programming error,
  // not dropped silently.
  EXPECT_THROW(publisher_kit::setUp(), std::logic_error);
  EXPECT_THROW(sdk_log::calls(), std::logic_error);
}

TEST_F(Sdk, AFailedAppendKeepsTheCallAndSaysWhyOnce) {
  // An ordinary file stands where a parent folder is needed, so creating the data folder beneath
  // it fails.
  writeTextFile(dir_ / "blocker", "a file where the data directory should be");
  setDataDirectory(dir_ / "blocker" / "data");
  LogCapture log;
  EXPECT_FALSE(publisher_kit::setUp());
  EXPECT_FALSE(social_events::activateApp());
  EXPECT_THAT(CallNames(), ElementsAre("publisher_kit.SetUp", "social_events.ActivateApp"));
  EXPECT_THAT(sdk_log::lastError(), HasSubstr("STORAGE: Cannot create the folder"));
  const std::vector<std::string> warnings = log.texts(LogLevel::Warning);
  // Two failed appends from two different SDKs share one warning, so a lasting fault does not
  // flood the log.
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_THAT(warnings[0], ::testing::StartsWith("SDK: Reports are kept in memory only"));
  EXPECT_THAT(warnings[0], HasSubstr("blocker"));

  setDataDirectory(dir_ / "data");
  EXPECT_TRUE(publisher_kit::setUp());
  // Writing works again as soon as the folder can be made. The two calls that failed before are
  // not written later; they stay in memory only.
  EXPECT_EQ(LogText(), "{\"sdk\":\"publisher_kit\",\"call\":\"SetUp\"}\n");
}

TEST_F(Sdk, TheSocialSdkStartsUninitialised) {
  EXPECT_FALSE(social_events::isInitialized());
  EXPECT_TRUE(sdk_log::calls().empty());  // the query is not a reported call
}

TEST_F(Sdk, InitialiseRunsItsCallbackAtOnceAndStaysInitialised) {
  int completions = 0;
  // The callback changes a local through a reference and reports a call itself. Initialize has to
  // be recorded before the callback runs, or ActivateApp would come first in both the list and the
  // file.
  EXPECT_TRUE(social_events::initialize([&] {
    ++completions;
    social_events::activateApp();
  }));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(social_events::isInitialized());
  EXPECT_THAT(CallNames(), ElementsAre("social_events.Initialize", "social_events.ActivateApp"));
  EXPECT_EQ(LogText(),
            "{\"sdk\":\"social_events\",\"call\":\"Initialize\"}\n"
            "{\"sdk\":\"social_events\",\"call\":\"ActivateApp\"}\n");
}

TEST_F(Sdk, AnEmptyCallbackIsAllowed) {
  // The braces pass a callback that holds nothing, and initialisation must still go through.
  social_events::initialize({});
  EXPECT_TRUE(social_events::isInitialized());
}

// While deferred, initialize only collects its callbacks. finishInitialization then marks the SDK
// initialised and runs them in the order they came, here 1 and then 2.
TEST_F(Sdk, DeferredInitialisationWaitsForItsEnd) {
  social_events::setDeferredInitialization(true);
  std::vector<int> order;
  social_events::initialize([&] { order.push_back(1); });
  social_events::initialize([&] { order.push_back(2); });
  EXPECT_FALSE(social_events::isInitialized());
  EXPECT_TRUE(order.empty());

  social_events::finishInitialization();
  EXPECT_TRUE(social_events::isInitialized());
  EXPECT_THAT(order, ElementsAre(1, 2));

  // Deferral was never switched off, yet this callback does not wait: once initialised, the SDK
  // has nothing left to wait for.
  social_events::initialize([&] { order.push_back(3); });  // already initialised: at once
  EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

TEST_F(Sdk, ANewWorldStartsTheSocialSdkOver) {
  social_events::setDeferredInitialization(true);
  social_events::initialize({});
  {
    World next;
    EXPECT_FALSE(social_events::isInitialized());
    social_events::initialize({});
    EXPECT_TRUE(social_events::isInitialized());  // not deferred in this world
  }
  // The outer world is still waiting for its finish; the initialisation completed in the inner
  // world did not carry over.
  EXPECT_FALSE(social_events::isInitialized());
}

}  // namespace
}  // namespace engine
