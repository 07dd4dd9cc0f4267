// Level reports from the facade to the publisher kit, the order of the fan-out, and the
// SDK start-up components.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "../support/temp_dir.h"
#include "engine/core/world.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/sdk/social_events.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "spellstride/analytics/AnalyticsController.h"
#include "spellstride/analytics/AnalyticsListenerFactory.h"
#include "spellstride/analytics/MingleAnalyticsController.h"
#include "spellstride/analytics/MingleAnalyticsListener.h"
#include "spellstride/analytics/PylonAnalyticsListener.h"
#include "spellstride/analytics/PylonInit.h"
#include "spellstride/analytics/StatloomListener.h"
#include "spellstride/analytics/Statloom_Init.h"

namespace {

using CustomAnalytics::AnalyticsController;
using CustomAnalytics::AnalyticsListenersCompact;
using test_support::TempDir;
using ::testing::ElementsAre;

// Checks what level reports and the SDK start-up components leave in the SDK call log and the
// engine log. The fixture points the data directory at a temporary folder and owns a log capture
// and a world; a test that makes a second world reads that world's calls, since the call log
// follows the current one. Recorder stands in for the real listeners where only the order or a
// failure of the fan-out matters. The component tests drive creation, frame steps and pauses by
// hand, then compare call names in order.
class Analytics : public ::testing::Test {
 protected:
  void SetUp() override { engine::setDataDirectory(dir_.path()); }
  // Runs before the members are destroyed, so the engine stops using the folder while dir_ still
  // exists.
  void TearDown() override { engine::setDataDirectory({}); }

  // The current world's calls from the `from`th on.
  std::vector<std::string> CallNames(std::size_t from = 0) const {
    std::vector<std::string> names;
    const auto& calls = engine::sdk_log::calls();
    // When `from` equals the number of calls, the list is empty, which is how a test shows that
    // nothing was added since it took the count.
    for (std::size_t i = from; i < calls.size(); ++i) names.push_back(calls[i].sdk + "." + calls[i].call);
    return names;
  }

  // Members are destroyed in reverse order: the world goes first, while the log capture and the
  // folder still exist.
  TempDir dir_;
  engine::LogCapture log_;
  engine::World world_;  // the tests that make their own world report into theirs
};

// The mission name holds the level index plus one: 4 gives "5 Level" and -7 gives "-6 Level". The
// finished and failed log lines carry no number, so for those rows only the params show which
// level was reported.
TEST_F(Analytics, EachReportIsOneMissionEventNumberedFromOneAndOneInfoLine) {
  const struct {
    void (*report)(std::int32_t);
    std::int32_t levelId;
    const char* call;
    const char* missionName;
    const char* line;
  } cases[] = {
      {&AnalyticsController::OnLevelStart, 0, "MissionStarted", "1 Level", "PYLON LEVELE START: 1"},
      {&AnalyticsController::OnLevelFinished, 4, "MissionComplete", "5 Level", "PYLON LEVELE FINISHED"},
      {&AnalyticsController::OnLevelFailed, 2, "MissionFailed", "3 Level", "PYLON LEVELE FAILED"},
      // A negative level is not checked: it is reported as it is.
      {&AnalyticsController::OnLevelStart, -1, "MissionStarted", "0 Level", "PYLON LEVELE START: 0"},
      {&AnalyticsController::OnLevelFailed, -7, "MissionFailed", "-6 Level", "PYLON LEVELE FAILED"},
  };
  for (const auto& c : cases) {
    // A fresh world starts an empty call record, so each row can expect exactly one call. The log
    // capture outlives the rows and has to be cleared by hand.
    engine::World world;
    log_.clear();
    c.report(c.levelId);
    ASSERT_EQ(engine::sdk_log::calls().size(), 1u) << c.line;
    const engine::SdkCall& call = engine::sdk_log::calls()[0];
    EXPECT_EQ(call.sdk, "publisher_kit");
    EXPECT_EQ(call.call, c.call);
    EXPECT_EQ(call.args["params"], (nlohmann::json{{"missionName", c.missionName}})) << c.line;
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].text, c.line);
    EXPECT_EQ(log_.lines()[0].level, engine::LogLevel::Info);
  }
}

TEST_F(Analytics, LevelStartCarriesTheMissionNumberAndReachesTheFile) {
  AnalyticsController::OnLevelStart(0);
  ASSERT_EQ(engine::sdk_log::calls().size(), 1u);
  EXPECT_EQ(engine::sdk_log::calls()[0].args["missionNumber"], 1);
  // The whole file is compared, so the key order, the missing spaces and the closing line break
  // all count, and a second record would fail the test too.
  EXPECT_EQ(engine::readTextFile(dir_ / "analytics.jsonl"),
            R"({"sdk":"publisher_kit","call":"MissionStarted","missionNumber":1,)"
            R"("params":{"missionName":"1 Level"}})"
            "\n");
}

// 2147483647 is the largest 32-bit signed value; adding one wraps to -2147483648, which both the
// mission number and the log line must show. The listener is called directly, without the facade.
TEST_F(Analytics, TheLastLevelIndexWrapsRatherThanOverflows) {
  PylonAnalyticsListener().OnLevelStart(2147483647);
  ASSERT_EQ(engine::sdk_log::calls().size(), 1u);
  EXPECT_EQ(engine::sdk_log::calls()[0].args["missionNumber"], -2147483648);
  EXPECT_TRUE(log_.contains("PYLON LEVELE START: -2147483648"));
}

TEST_F(Analytics, TheFactoryWiresTheSocialNetworkThenGameAnalyticsThenThePublisherKit) {
  const auto compact = CustomAnalytics::AnalyticsListenerFactory::Create();
  // An ASSERT, because the lines below index up to 2 and must not run on a shorter list.
  ASSERT_EQ(compact->listeners().size(), 3u);
  // dynamic_cast gives null for a different type, so two listeners in swapped places fail here
  // even though the count is right.
  EXPECT_NE(dynamic_cast<MingleAnalyticsListener*>(compact->listeners()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<CustomAnalytics::StatloomListener*>(compact->listeners()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<PylonAnalyticsListener*>(compact->listeners()[2].get()), nullptr);
}

// Writes "<name>.<report>(<level>)" to a shared list; throws when told to.
class Recorder : public CustomAnalytics::IAnalyticsListener {
 public:
  Recorder(std::string name, std::vector<std::string>& heard, bool fails = false)
      : name_(std::move(name)), heard_(heard), fails_(fails) {}
  void OnLevelStart(std::int32_t id) override { hear("start", id); }
  void OnLevelFinished(std::int32_t id) override { hear("finished", id); }
  void OnLevelFailed(std::int32_t id) override { hear("failed", id); }

 private:
  void hear(const std::string& report, std::int32_t id) {
    // Recorded before the throw, so a failing listener still shows in the list as having been
    // called.
    heard_.push_back(name_ + "." + report + "(" + std::to_string(id) + ")");
    if (fails_) throw std::runtime_error("listener down");
  }
  std::string name_;
  // Held by reference, so the list must outlive the recorder; the tests declare it before the
  // compact that owns the recorders.
  std::vector<std::string>& heard_;
  bool fails_;
};

TEST_F(Analytics, TheFanOutCallsEveryListenerInTheOrderAddedAndIgnoresAnAbsentOne) {
  std::vector<std::string> heard;
  AnalyticsListenersCompact compact;
  compact.AddListener(std::make_unique<Recorder>("a", heard));
  compact.AddListener(nullptr);
  compact.AddListener(std::make_unique<Recorder>("b", heard));
  // Three adds, one of them null, leave two listeners: the null is dropped when added, not passed
  // over at each report.
  EXPECT_EQ(compact.listeners().size(), 2u);
  compact.OnLevelStart(3);
  compact.OnLevelFinished(4);
  compact.OnLevelFailed(-1);
  EXPECT_THAT(
      heard, ElementsAre("a.start(3)", "b.start(3)", "a.finished(4)", "b.finished(4)", "a.failed(-1)", "b.failed(-1)"));
}

TEST_F(Analytics, AFailingListenerStopsTheReportAndTheCallerHearsOfIt) {
  std::vector<std::string> heard;
  AnalyticsListenersCompact compact;
  compact.AddListener(std::make_unique<Recorder>("a", heard, true));
  compact.AddListener(std::make_unique<Recorder>("b", heard));
  // "a" records its call and then throws; the exception leaves the compact before "b" is reached,
  // so the list holds one entry.
  EXPECT_THROW(compact.OnLevelFinished(1), std::runtime_error);
  EXPECT_THAT(heard, ElementsAre("a.finished(1)"));
}

TEST_F(Analytics, PylonInitSetsTheKitUpOnceOnCreation) {
  engine::World world;
  world.createObject("Kit").addComponent<PylonInit>();
  // The check comes after a frame step, so a second SetUp made during the first frame would show
  // as well.
  world.step(1 / 60.f);
  EXPECT_THAT(CallNames(), ElementsAre("publisher_kit.SetUp"));
}

TEST_F(Analytics, StatloomInitSendsNothing) {
  engine::World world;
  world.createObject("Stats").addComponent<Statloom_Init>();
  // Stepping a frame makes the empty record cover the first frame as well as the creation.
  world.step(1 / 60.f);
  EXPECT_TRUE(engine::sdk_log::calls().empty());
}

TEST_F(Analytics, TheSocialSdkIsInitialisedThenActivatedAndTheObjectSurvivesSceneChanges) {
  engine::World world;
  auto& holder = world.createObject("Social");
  holder.addComponent<MingleAnalyticsController>();
  // No step has run yet: both calls, and the persistent mark below, must come from adding the
  // component.
  EXPECT_THAT(CallNames(), ElementsAre("social_events.Initialize", "social_events.ActivateApp"));
  EXPECT_TRUE(holder.persistent());
}

TEST_F(Analytics, AnActivationWaitsForTheEndOfASlowInitialisation) {
  engine::World world;
  // Set before the component is added, since adding it starts the initialisation. Initialize is
  // then logged at once, but ActivateApp must wait for finishInitialization().
  engine::social_events::setDeferredInitialization(true);
  world.createObject("Social").addComponent<MingleAnalyticsController>();
  EXPECT_THAT(CallNames(), ElementsAre("social_events.Initialize"));
  engine::social_events::finishInitialization();
  EXPECT_THAT(CallNames(), ElementsAre("social_events.Initialize", "social_events.ActivateApp"));
}

TEST_F(Analytics, EachResumeReportsOneActivationAndAPauseNothing) {
  engine::World world;
  world.createObject("Social").addComponent<MingleAnalyticsController>();
  world.step(1 / 60.f);
  // Leaves the start-up calls out, so the lists below hold only what pausing and resuming add.
  const std::size_t atStart = engine::sdk_log::calls().size();
  world.pause(true);
  EXPECT_TRUE(CallNames(atStart).empty());
  world.pause(false);
  world.pause(true);
  world.pause(false);
  // Two pauses and two resumes give two activations; the first pause was already checked on its
  // own above.
  EXPECT_THAT(CallNames(atStart), ElementsAre("social_events.ActivateApp", "social_events.ActivateApp"));
}

TEST_F(Analytics, AResumeBeforeTheSdkIsReadyAsksForInitialisationAgain) {
  engine::World world;
  engine::social_events::setDeferredInitialization(true);
  world.createObject("Social").addComponent<MingleAnalyticsController>();
  world.step(1 / 60.f);
  // This resume finds the initialisation still open, so it logs a second Initialize. Finishing
  // then releases one activation for the creation and one for the resume, which makes two of each,
  // with both Initialize calls first.
  world.pause(false);
  engine::social_events::finishInitialization();
  EXPECT_THAT(CallNames(), ElementsAre("social_events.Initialize", "social_events.Initialize",
                                       "social_events.ActivateApp", "social_events.ActivateApp"));
}

}  // namespace
