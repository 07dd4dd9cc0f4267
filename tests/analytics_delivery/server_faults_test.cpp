// The delivery code against a real ClickHouse that crashes mid-batch, is slow, or refuses the
// insert: nothing is lost and nothing is counted twice, counted by event id.
#include <gtest/gtest.h>

#include <thread>

#include "../support/delay_proxy.h"
#include "../support/temp_dir.h"
#include "clickhouse_server.h"
#include "engine/sdk/analytics_event.h"
#include "engine/sdk/delivery/event_delivery.h"
#include "engine/sdk/delivery/event_outbox.h"

namespace {

using engine::DeliverySettings;
using engine::EventDelivery;
using test_support::ClickHouseServer;
using namespace std::chrono_literals;

// An event as the game makes it, for the table's columns.
std::string event(int n) {
  return R"({"eventId":")" + engine::analytics_events::randomUuid() +
         R"(","installId":"00000000-0000-4000-8000-000000000001","sessionId":"00000000-0000-4000-8000-000000000002",)"
         R"("version":"0.1.0","platform":"native","mission":1,"map":"1 Level","kind":"started",)"
         R"("time":"2027-01-04 00:00:00","seq":)" +
         std::to_string(n) + "}";
}

DeliverySettings settingsFor(const std::string& endpoint, const test_support::TempDir& dir) {
  DeliverySettings settings;
  settings.endpoint = endpoint;
  settings.outboxFile = dir / "outbox.jsonl";
  settings.batchCount = 500;
  settings.batchDelay = 20ms;
  settings.retryFirst = 50ms;
  settings.retryMost = 500ms;
  settings.http.requestTimeout = 20s;
  settings.queueCap = 100000;
  return settings;
}

std::uint64_t number(const std::string& answer) { return std::stoull(answer); }

void expectEachOnce(const ClickHouseServer& server, std::uint64_t events) {
  EXPECT_EQ(number(server.query("SELECT uniqExact(eventId) FROM events")), events);
  EXPECT_EQ(number(server.query("SELECT count() FROM events FINAL")), events);
  EXPECT_EQ(number(server.query("SELECT uniqExact(seq) FROM events")), events);  // none lost
}

TEST(ServerFaults, KilledInTheMiddleOfABatchAndRestartedLosesNothingAndCountsNothingTwice) {
  ClickHouseServer server;
  test_support::TempDir dir;
  // Small batches, so a quick machine is still sending when the server dies: with 40 big ones it
  // could send them all between the first delivery seen and the kill.
  DeliverySettings settings = settingsFor(server.url(), dir);
  settings.batchCount = 50;
  EventDelivery delivery(settings);
  constexpr int kEvents = 20000;
  for (int n = 1; n <= kEvents; ++n) delivery.enqueue(event(n));
  // The first batches are in: the next ones are on their way when the server dies.
  for (int waited = 0; delivery.counts().delivered == 0 && waited < 10000; ++waited) std::this_thread::sleep_for(1ms);
  ASSERT_GT(delivery.counts().delivered, 0u);
  server.kill();
  EXPECT_LT(delivery.counts().delivered, static_cast<std::uint64_t>(kEvents));
  std::this_thread::sleep_for(300ms);  // a few retries meet no server
  server.start();
  ASSERT_TRUE(delivery.waitUntilDelivered(60s)) << delivery.counts().waiting << " still waiting";
  EXPECT_GT(delivery.counts().failedPosts, 0u);
  expectEachOnce(server, kEvents);
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox.jsonl"));
}

TEST(ServerFaults, ASlowServerGetsEverythingOnce) {
  ClickHouseServer server;
  test_support::TempDir dir;
  const std::uint16_t port = static_cast<std::uint16_t>(std::stoi(server.url().substr(server.url().rfind(':') + 1)));
  test_support::DelayProxy slow(port, 400ms);
  EventDelivery delivery(settingsFor(slow.url(), dir));
  for (int n = 1; n <= 1200; ++n) delivery.enqueue(event(n));
  ASSERT_TRUE(delivery.waitUntilDelivered(60s));
  expectEachOnce(server, 1200);
}

TEST(ServerFaults, ARefusedInsertKeepsTheEventsUntilTheEndpointIsRight) {
  ClickHouseServer server;
  test_support::TempDir dir;
  {
    EventDelivery refused(settingsFor(server.url() + "?user=nobody&password=s3cret", dir));
    engine::LogCapture log;
    for (int n = 1; n <= 30; ++n) refused.enqueue(event(n));
    for (int waited = 0; refused.counts().failedPosts == 0 && waited < 2000; ++waited) std::this_thread::sleep_for(5ms);
    refused.stop();
    EXPECT_GT(refused.counts().failedPosts, 0u);
    EXPECT_EQ(refused.counts().delivered, 0u);
    ASSERT_EQ(log.count("ANALYTICS: The events are kept to send later: the server answered "), 1);
    for (const engine::LogLine& line : log.lines()) EXPECT_EQ(line.text.find("s3cret"), std::string::npos) << line.text;
  }
  EXPECT_EQ(engine::EventOutbox(dir / "outbox.jsonl").load().lines.size(), 30u);
  EXPECT_EQ(server.query("SELECT count() FROM events"), "0\n");

  EventDelivery delivery(settingsFor(server.url(), dir));
  for (int n = 31; n <= 40; ++n) delivery.enqueue(event(n));
  ASSERT_TRUE(delivery.waitUntilDelivered(30s));
  expectEachOnce(server, 40);
}

}  // namespace
