// EventDelivery against peers that take, refuse, babble, flood, redirect or never answer: what
// the server took is gone from the outbox, everything else stays there, and stop() is bounded.
#include "engine/sdk/delivery/event_delivery.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "engine/sdk/delivery/event_outbox.h"
#include "../../support/http_peer.h"
#include "../../support/temp_dir.h"

namespace {

using engine::DeliverySettings;
using engine::EventDelivery;
using engine::EventOutbox;
using test_support::HttpPeer;
using namespace std::chrono_literals;

// Every test compares these lines byte for byte, so the number is what tells two events apart:
// event(3) is {"eventId":"e-3","kind":"started"}.
std::string event(int n) { return R"({"eventId":"e-)" + std::to_string(n) + R"(","kind":"started"})"; }

// Limits small enough for a test to see each of them act: four lines fill a batch, fewer go after
// 50 ms, and retries start 20 ms apart and grow to at most 100 ms. The outbox lies inside dir, so
// dir has to be declared before the delivery that uses it and outlive it.
DeliverySettings settingsFor(const std::string& endpoint, const test_support::TempDir& dir) {
  DeliverySettings settings;
  settings.endpoint = endpoint;
  settings.outboxFile = dir / "outbox.jsonl";
  settings.batchCount = 4;
  settings.batchDelay = 50ms;
  settings.retryFirst = 20ms;
  settings.retryMost = 100ms;
  settings.http.connectTimeout = 500ms;
  settings.http.requestTimeout = 1000ms;
  settings.shutdownBudget = 500ms;
  return settings;
}

// The lines a peer was sent, by event line, across every request.
std::multiset<std::string> received(const HttpPeer& peer) {
  // A multiset ignores the order of arrival but keeps duplicates, so a line that was sent twice
  // makes a comparison fail just as a lost one does.
  std::multiset<std::string> lines;
  for (const HttpPeer::Request& request : peer.requests()) {
    std::istringstream body(request.body);
    for (std::string line; std::getline(body, line);) lines.insert(line);
  }
  return lines;
}

// The delivery works in the background, so a result can only be polled for. The check after the
// loop catches a condition that came true during the last sleep or when the limit leaves no time
// for a first look.
template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = 10s) {
  for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
    if (condition()) return true;
    std::this_thread::sleep_for(5ms);
  }
  return condition();
}

// Both ends are included: events(1, 6) is six lines, and a from above to gives none.
std::vector<std::string> events(int from, int to) {
  std::vector<std::string> lines;
  for (int n = from; n <= to; ++n) lines.push_back(event(n));
  return lines;
}

TEST(EventDelivery, BatchesReachTheServerAndLeaveTheOutbox) {
  test_support::TempDir dir;
  HttpPeer peer;
  EventDelivery delivery(settingsFor(peer.url(), dir));
  for (const std::string& line : events(1, 10)) delivery.enqueue(line);
  ASSERT_TRUE(delivery.waitUntilDelivered(10s));

  const std::vector<HttpPeer::Request> requests = peer.requests();
  ASSERT_FALSE(requests.empty());
  // find() returns 0 only if the target begins with this text; what follows it is left open.
  EXPECT_EQ(requests.front().target.find("/?input_format_skip_unknown_fields=1&query=INSERT%20INTO%20"), 0u);
  // Ten lines at four a batch take at least three requests, but the worker may cut smaller
  // batches, so only the upper bound is checked.
  for (const HttpPeer::Request& request : requests) EXPECT_LE(std::count(request.body.begin(), request.body.end(), '\n'), 4);
  const std::vector<std::string> sent = events(1, 10);
  EXPECT_EQ(received(peer), std::multiset<std::string>(sent.begin(), sent.end()));
  EXPECT_EQ(delivery.counts().delivered, 10u);
  // An outbox with nothing left in it is removed, not kept as an empty file.
  EXPECT_FALSE(std::filesystem::exists(dir / "outbox.jsonl"));
}

TEST(EventDelivery, AFewLinesGoByTimeWithoutFillingABatch) {
  test_support::TempDir dir;
  HttpPeer peer;
  EventDelivery delivery(settingsFor(peer.url(), dir));
  // One line is short of the batch count of 4, so the count cannot release it and it has to go by
  // the 50 ms delay.
  delivery.enqueue(event(1));
  ASSERT_TRUE(delivery.waitUntilDelivered(10s));
  EXPECT_EQ(received(peer), std::multiset<std::string>{event(1)});
}

TEST(EventDelivery, LinesThatAreNotEventsAreRefusedAtTheDoor) {
  test_support::TempDir dir;
  HttpPeer peer;
  EventDelivery delivery(settingsFor(peer.url(), dir));
  delivery.enqueue("{\"kind\":\"started\"}");
  // A line break inside one entry would turn it into two lines of the outbox and of the request
  // body. The entry is refused whole, so neither e-1 nor e-2 is sent, and it counts as one damaged
  // line beside the one without an id.
  delivery.enqueue(event(1) + "\n" + event(2));
  delivery.enqueue(event(3));
  ASSERT_TRUE(delivery.waitUntilDelivered(10s));
  EXPECT_EQ(received(peer), std::multiset<std::string>{event(3)});
  EXPECT_EQ(delivery.counts().damaged, 2u);
}

// Each peer that does not take a batch: the lines stay in the outbox, nothing counts as
// delivered, and stop() comes back within its budget and the request's limits.
TEST(EventDelivery, AHostilePeerCostsBoundedTimeAndLosesNothing) {
  const HttpPeer::Mode modes[] = {HttpPeer::Mode::Error,    HttpPeer::Mode::Garbage, HttpPeer::Mode::Huge,
                                  HttpPeer::Mode::Redirect, HttpPeer::Mode::Silent,  HttpPeer::Mode::NotHttp};
  for (const HttpPeer::Mode mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    test_support::TempDir dir;
    HttpPeer peer(mode);
    engine::LogCapture log;
    {
      EventDelivery delivery(settingsFor(peer.url(), dir));
      for (const std::string& line : events(1, 6)) delivery.enqueue(line);
      // Without a request on record the checks below could pass simply because nothing had been
      // tried yet.
      ASSERT_TRUE(eventually([&] { return peer.requestCount() >= 1; }));
      EXPECT_FALSE(delivery.waitUntilDelivered(300ms));
      delivery.stop();
      EXPECT_EQ(delivery.counts().delivered, 0u);
      // The four lines of the batch that was tried still count as waiting, together with the two
      // behind them.
      EXPECT_EQ(delivery.counts().waiting, 6u);
    }
    // A fresh EventOutbox reads the file as the next run would, after the delivery is gone, and
    // expects the lines in the order they were enqueued.
    EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, events(1, 6));
    // Retries may fail many times in a row, yet the notice is logged once and not per attempt.
    EXPECT_EQ(log.count("ANALYTICS: The events are kept to send later: "), 1);
    for (const HttpPeer::Request& request : peer.requests()) EXPECT_NE(request.target, "/elsewhere");
  }
}

TEST(EventDelivery, AnEndpointDownAtTheStartGetsTheEventsOnceItIsUp) {
  test_support::TempDir dir;
  // The port is chosen while no peer listens on it, so posts fail now and the same endpoint can
  // come to life later in the test.
  const std::uint16_t port = HttpPeer::closedPort();
  engine::LogCapture log;
  EventDelivery delivery(settingsFor("http://127.0.0.1:" + std::to_string(port) + "/", dir));
  for (const std::string& line : events(1, 5)) delivery.enqueue(line);
  // Waiting for two failures shows that the worker tries again after the first one.
  ASSERT_TRUE(eventually([&] { return delivery.counts().failedPosts >= 2; }));
  // The unsent lines are already on disk while the run goes on, so they do not depend on an
  // orderly stop().
  EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, events(1, 5));

  HttpPeer peer(HttpPeer::Mode::Accept, port);
  for (const std::string& line : events(6, 7)) delivery.enqueue(line);
  ASSERT_TRUE(delivery.waitUntilDelivered(10s));
  const std::vector<std::string> sent = events(1, 7);
  // Events from before and after the outage arrive exactly once each; the failed attempts leave no
  // duplicates.
  EXPECT_EQ(received(peer), std::multiset<std::string>(sent.begin(), sent.end()));
  // Called before the log is read, so that the notices due by now are in it.
  delivery.logNotices();
  EXPECT_EQ(log.count("ANALYTICS: The events are kept to send later: "), 1);
  EXPECT_TRUE(log.contains("ANALYTICS: Sending the events works again"));
}

TEST(EventDelivery, WhatOneRunCouldNotSendTheNextRunSends) {
  test_support::TempDir dir;
  const std::uint16_t port = HttpPeer::closedPort();
  const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
  {
    // The inner scope ends the first run before the second one opens the same outbox file.
    EventDelivery offline(settingsFor(endpoint, dir));
    for (const std::string& line : events(1, 3)) offline.enqueue(line);
  }  // stopped by its destructor, within its budget
  EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, events(1, 3));

  HttpPeer peer(HttpPeer::Mode::Accept, port);
  EventDelivery online(settingsFor(endpoint, dir));
  // Nothing is enqueued in this run, so the three delivered lines can only have come from the
  // file.
  ASSERT_TRUE(eventually([&] { return online.counts().delivered == 3; }));
  const std::vector<std::string> sent = events(1, 3);
  EXPECT_EQ(received(peer), std::multiset<std::string>(sent.begin(), sent.end()));
  // The count may rise a moment before the file is removed, so the removal is polled for too.
  EXPECT_TRUE(eventually([&] { return !std::filesystem::exists(dir / "outbox.jsonl"); }));
}

// Lowers the cap to 10 and records each count that a report is asked for. The callback holds a
// reference to reported, which must therefore outlive the delivery. The id takes the size after
// the push, so the first report is dropped-1.
DeliverySettings reportingDrops(DeliverySettings settings, std::vector<std::uint64_t>& reported) {
  settings.queueCap = 10;
  settings.droppedEvent = [&reported](std::uint64_t count) {
    reported.push_back(count);
    return R"({"eventId":"dropped-)" + std::to_string(reported.size()) + R"(","kind":"dropped","dropped":)" +
           std::to_string(count) + "}";
  };
  return settings;
}

// Has to match the text built by droppedEvent above byte for byte, since the tests compare whole
// lines.
std::string droppedLine(int n, int count) {
  return R"({"eventId":"dropped-)" + std::to_string(n) + R"(","kind":"dropped","dropped":)" + std::to_string(count) + "}";
}

TEST(EventDelivery, PastTheCapTheOldestAreDroppedAndReportedOnceTheServerIsBack) {
  test_support::TempDir dir;
  const std::uint16_t port = HttpPeer::closedPort();
  std::vector<std::uint64_t> reported;
  EventDelivery delivery(reportingDrops(settingsFor("http://127.0.0.1:" + std::to_string(port) + "/", dir), reported));
  for (const std::string& line : events(1, 25)) delivery.enqueue(line);
  // 25 lines through a cap of 10 lose the 15 oldest, and the file follows the queue: it holds 16
  // to 25 and none of the dropped ones.
  ASSERT_TRUE(eventually([&] { return EventOutbox(dir / "outbox.jsonl").load().lines == events(16, 25); }));
  EXPECT_EQ(delivery.counts().dropped, 15u);
  EXPECT_TRUE(reported.empty());  // not while the server is away

  HttpPeer peer(HttpPeer::Mode::Accept, port);
  ASSERT_TRUE(eventually([&] { return delivery.counts().delivered == 10; }));
  delivery.enqueue(event(26));  // the next event brings the report along
  ASSERT_TRUE(delivery.waitUntilDelivered(10s));
  // One report carries the whole total of 15, not one report for each lost line.
  EXPECT_EQ(reported, std::vector<std::uint64_t>{15});
  std::vector<std::string> sent = events(16, 26);
  // The report travels as an ordinary line, so the peer ends up with eleven events and one report.
  sent.push_back(droppedLine(1, 15));
  EXPECT_EQ(received(peer), std::multiset<std::string>(sent.begin(), sent.end()));
}

TEST(EventDelivery, DropsOfARunThatEndsOfflineAreReportedThroughTheOutbox) {
  test_support::TempDir dir;
  const std::uint16_t port = HttpPeer::closedPort();
  std::vector<std::uint64_t> reported;
  {
    EventDelivery delivery(reportingDrops(settingsFor("http://127.0.0.1:" + std::to_string(port) + "/", dir), reported));
    for (const std::string& line : events(1, 12)) delivery.enqueue(line);
    // Twelve lines through a cap of 10 drop events 1 and 2, which leaves 3 to 12 in the queue.
    ASSERT_TRUE(eventually([&] { return delivery.counts().dropped == 2; }));
  }
  EXPECT_EQ(reported, std::vector<std::uint64_t>{2});
  // Nine events and the report fill the cap of ten. The report still says 2, because event 3 went
  // only to make room for it.
  std::vector<std::string> kept = events(4, 12);  // one more made room for the report
  kept.push_back(droppedLine(1, 2));
  EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, kept);
}

// A frame hands its event over while the worker is stuck in a request that gets no answer.
TEST(EventDelivery, EnqueueNeverWaitsForTheNetwork) {
  test_support::TempDir dir;
  HttpPeer peer(HttpPeer::Mode::Silent);
  DeliverySettings settings = settingsFor(peer.url(), dir);
  // Longer than the whole test should take, so the request cannot end by itself and anything that
  // waited for it would stand out.
  settings.http.requestTimeout = 60s;
  settings.shutdownBudget = 200ms;
  EventDelivery delivery(settings);
  // Exactly one full batch, which goes out by count and occupies the worker.
  for (const std::string& line : events(1, 4)) delivery.enqueue(line);
  ASSERT_TRUE(eventually([&] { return peer.requestCount() == 1; }));
  for (const std::string& line : events(5, 500)) delivery.enqueue(line);
  EXPECT_EQ(peer.requestCount(), 1);  // the request is still out: nothing above waited on it
  // The four lines in flight are not acknowledged, so they are counted along with the 496 that
  // came after.
  EXPECT_EQ(delivery.counts().waiting, 500u);
  const auto before = std::chrono::steady_clock::now();
  delivery.stop();  // cuts the 60 s request short
  // Far above the 200 ms budget but well below the 60 s request: a slow machine passes, a stop()
  // that sits the request out does not.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 30s);
  // The lines handed over during the request reach the file as well, behind the batch that was cut
  // off.
  EXPECT_EQ(EventOutbox(dir / "outbox.jsonl").load().lines, events(1, 500));
}

}  // namespace
