// What the native hosts make of the analytics settings: events on or off, and a replay that
// never keeps an endpoint to send to.
#include <gtest/gtest.h>

#include "../support/temp_dir.h"
#include "app/host_setup.h"
#include "engine/core/world.h"
#include "engine/sdk/analytics_event.h"
#include "engine/sdk/publisher_kit.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"

namespace {

using test_support::TempDir;

// Starting the events and choosing the data directory both change state of the whole process, so
// each test has to end by undoing them. TearDown runs before dir_ is destroyed, so the folder
// still exists while the events are stopped.
class AnalyticsStart : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::analytics_events::stop();
    engine::setDataDirectory({});
  }
  // The settings are written before the caller starts analytics, which reads them from this
  // folder. A second call in one test replaces the file in the same folder.
  HostOptions In(const char* settings) {
    engine::writeTextFile(dir_ / "settings.json", settings);
    HostOptions options;
    options.dataDir = dir_.path().string();
    engine::setDataDirectory(dir_.path());
    return options;
  }
  TempDir dir_;
  engine::World world_;
};

TEST_F(AnalyticsStart, OnByDefaultOffWhenThePlayerSaysSo) {
  HostOptions options = In(R"({"analyticsEndpoint":"http://127.0.0.1:8123/"})");
  EXPECT_TRUE(startAnalytics(options).Sends());
  EXPECT_TRUE(engine::analytics_events::started());

  options = In(R"({"analytics":false,"analyticsEndpoint":"http://127.0.0.1:8123/"})");
  // The events of the first half are still running here, so this start must also stop them.
  EXPECT_FALSE(startAnalytics(options).Sends());
  EXPECT_FALSE(engine::analytics_events::started());
  engine::publisher_kit::missionStarted(1, {{"missionName", "1 Level"}});
  // Both halves share the folder, so the absent file also shows that starting events does not
  // create it by itself.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "analyticsInstall.json"));
  EXPECT_EQ(engine::readTextFile(dir_ / "analytics.jsonl").find("\"event\""), std::string::npos);
}

TEST_F(AnalyticsStart, AReplayMakesItsEventsButSendsNothing) {
  HostOptions options = In(R"({"analyticsEndpoint":"http://127.0.0.1:8123/"})");
  // The endpoint stays in the settings file; naming a replay is enough to stop the sending while
  // events are still made.
  options.replay = "session.jsonl";
  const AnalyticsSettings settings = startAnalytics(options);
  EXPECT_TRUE(settings.analytics);
  EXPECT_FALSE(settings.Sends());
  EXPECT_TRUE(engine::analytics_events::started());
}

}  // namespace
