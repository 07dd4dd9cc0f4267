// Sends the game's analytics events to a ClickHouse endpoint in the background: the frame only
// hands a line over; a worker thread keeps it in the outbox file, batches it by count and by
// time, posts it, and forgets it once the server has taken it. A retry sends the same lines
// with the same event ids, which the table counts once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/sdk/delivery/event_outbox.h"
#include "engine/sdk/delivery/event_queue.h"
#include "engine/sdk/delivery/http_post.h"
#include "engine/sdk/delivery/retry_backoff.h"

namespace engine {

struct DeliverySettings {
  std::string endpoint;              // ClickHouse's HTTP URL; may carry user, password, database
  std::string table = "events";  // in the endpoint's database (its database= parameter)
  std::filesystem::path outboxFile;  // empty: unsent events are kept in memory only
  std::size_t batchCount = 100;      // a batch goes when this many wait...
  std::chrono::milliseconds batchDelay{5000};  // ...or the oldest has waited this long
  std::size_t queueCap = 10000;      // past it the oldest unsent events are dropped
  HttpLimits http;
  std::chrono::milliseconds retryFirst{1000};
  std::chrono::milliseconds retryMost{60000};
  std::chrono::milliseconds shutdownBudget{2000};  // the most stop() spends sending
  // The line that reports `count` dropped events; called on the thread that calls enqueue or
  // stop, never on the worker, with the drops since the last report, once the server takes
  // events again or at stop. Unset: drops are only counted.
  std::function<std::string(std::uint64_t count)> droppedEvent;
};

struct DeliveryCounts {
  std::uint64_t delivered = 0;    // lines the server took
  std::uint64_t dropped = 0;      // lines that made room for newer ones
  std::uint64_t damaged = 0;      // lines of the outbox file that were not whole events
  std::uint64_t failedPosts = 0;  // batches not taken (no answer, an error, garbage)
  std::uint64_t waiting = 0;      // lines handed over and not yet taken
};

class EventDelivery {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the worker, which first takes up what the outbox file kept from earlier runs.
  explicit EventDelivery(DeliverySettings settings);
  EventDelivery(const EventDelivery&) = delete;
  EventDelivery& operator=(const EventDelivery&) = delete;
  ~EventDelivery();

  // Hands one event line (no newline) to the worker and returns at once: no disk, no network.
  // A line that is not an event (see isEventLine) is refused and counted as damaged.
  void enqueue(std::string line);

  // Waits until every line handed over has been taken by the server, or `timeout` passed.
  bool waitUntilDelivered(std::chrono::milliseconds timeout);

  // Sends what it can within settings.shutdownBudget, then ends the worker; what is unsent
  // stays in the outbox for the next run. Later calls do nothing.
  void stop();

  DeliveryCounts counts() const;

  // The worker's notices (an outage begins, sending works again, the outbox cannot be written)
  // go to the engine log from here, as the log belongs to the main thread; enqueue and stop
  // call it too.
  void logNotices();

 private:
  void run();
  void takeUpOutbox();
  void admit(std::vector<std::string> lines);
  void countDrops(std::size_t drops);
  bool sendDue(Clock::time_point now) const;
  Clock::time_point nextWake(Clock::time_point now) const;
  bool sendBatch(const HttpLimits& limits);
  void finalFlush();
  void keepQueueInOutbox();
  void acknowledgeInOutbox(std::span<const std::string> sent);
  void outboxFailed(const std::string& why);
  void notice(LogLevel level, std::string text);
  void reportDrops();
  void updateWaiting();
  bool pastStopDeadline() const;

  DeliverySettings settings_;
  std::string url_;
  EventOutbox outbox_;

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable progress_;
  std::vector<std::string> inbox_;
  std::vector<LogLine> notices_;
  bool stopping_ = false;
  bool stopRequested_ = false;  // the caller's own, before the worker hears of it
  std::atomic<bool> hasNotices_{false};
  std::atomic<Clock::rep> stopDeadline_{0};

  // The worker's own.
  EventQueue queue_;
  HttpPost http_;
  RetryBackoff backoff_;
  Clock::time_point retryAt_{};
  std::atomic<bool> outage_{false};
  bool outboxBroken_ = false;

  std::atomic<std::uint64_t> delivered_{0};
  std::atomic<std::uint64_t> dropped_{0};
  std::atomic<std::uint64_t> unreportedDrops_{0};
  std::atomic<bool> tookEventsSinceDrop_{false};
  std::atomic<std::uint64_t> damaged_{0};
  std::atomic<std::uint64_t> failedPosts_{0};
  std::atomic<std::uint64_t> queued_{0};  // what the worker holds, for counts()

  std::thread worker_;
};

}  // namespace engine
