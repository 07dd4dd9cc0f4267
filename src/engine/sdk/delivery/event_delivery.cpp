// The worker behind EventDelivery: outbox in, batches out, nothing dropped but for room.
#include "engine/sdk/delivery/event_delivery.h"

#include <algorithm>
#include <utility>

#include "engine/sdk/delivery/clickhouse_insert.h"
#include "engine/storage/platform_error.h"

namespace engine {
namespace {

// Far enough that nothing but a new line or stop() wakes the worker.
constexpr auto kIdleWait = std::chrono::hours(1);

}  // namespace

EventDelivery::EventDelivery(DeliverySettings settings)
    : settings_(std::move(settings)),
      url_(clickHouseInsertUrl(settings_.endpoint, settings_.table)),
      outbox_(settings_.outboxFile),
      queue_(settings_.queueCap),
      backoff_(settings_.retryFirst, settings_.retryMost) {
  // A count of 0 would make empty batches, and finalFlush would loop without shrinking the queue.
  settings_.batchCount = std::max<std::size_t>(settings_.batchCount, 1);
  // Started last, in the body, because run() uses the members at once.
  worker_ = std::thread([this] { run(); });
}

EventDelivery::~EventDelivery() { stop(); }

// Runs on the caller's thread and does no file or network work for the line: it checks it, puts it
// into the inbox and wakes the worker. It also writes out the log lines the worker has left.
void EventDelivery::enqueue(std::string line) {
  logNotices();
  if (!isEventLine(line)) {
    ++damaged_;
    return;
  }
  // Called before the lock is taken, since it locks the same mutex itself.
  reportDrops();
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    inbox_.push_back(std::move(line));
    // The worker is held up (a slow disk): the inbox obeys the same cap as the queue.
    if (inbox_.size() > queue_.cap()) {
      // The oldest line goes: with a cap of 3, a fourth line pushes out the first.
      inbox_.erase(inbox_.begin());
      countDrops(1);
    }
  }
  wake_.notify_one();
}

// Drops happen while the server is away; reported once it takes events again (or at stop,
// through the outbox), a whole outage's drops make one event instead of one per event played.
void EventDelivery::reportDrops() {
  if (!settings_.droppedEvent || unreportedDrops_.load() == 0) return;
  if (!tookEventsSinceDrop_.load() && !stopRequested_) return;
  // Taken and zeroed in one step, so a drop counted by the other thread meanwhile goes into the
  // next report.
  const std::uint64_t count = unreportedDrops_.exchange(0);
  std::string line = settings_.droppedEvent(count);
  std::lock_guard lock(mutex_);
  if (!stopping_ && isEventLine(line)) inbox_.push_back(std::move(line));
}

// True once both the inbox and the queue are empty, false if the timeout comes first.
// updateWaiting wakes it.
bool EventDelivery::waitUntilDelivered(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return progress_.wait_for(lock, timeout, [&] { return inbox_.empty() && queued_.load() == 0; });
}

void EventDelivery::stop() {
  // Set before reportDrops, which then reports even while the server is away. That call must come
  // before stopping_ is set, as no line enters the inbox afterwards.
  stopRequested_ = true;
  reportDrops();
  {
    std::lock_guard lock(mutex_);
    // A second call, such as the destructor's after an explicit stop(), ends here.
    if (stopping_) return;
    stopping_ = true;
    stopDeadline_ = (Clock::now() + settings_.shutdownBudget).time_since_epoch().count();
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
  // The worker has ended by now, so this writes the last notices it left.
  logNotices();
}

DeliveryCounts EventDelivery::counts() const {
  std::lock_guard lock(mutex_);
  return {.delivered = delivered_,
          .dropped = dropped_,
          .damaged = damaged_,
          .failedPosts = failedPosts_,
          .waiting = queued_ + inbox_.size()};
}

void EventDelivery::logNotices() {
  if (!hasNotices_.load()) return;
  std::vector<LogLine> lines;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock and written after it, so a slow log does not hold up the worker.
    lines.swap(notices_);
    hasNotices_ = false;
  }
  for (const LogLine& line : lines) log::write(line.level, line.text);
}

void EventDelivery::notice(LogLevel level, std::string text) {
  std::lock_guard lock(mutex_);
  notices_.push_back({.level = level, .text = std::move(text)});
  hasNotices_ = true;
}

// A deadline of 0 means that stop() has not been called. sendBatch hands this check to the post,
// as its way to learn that the time is up.
bool EventDelivery::pastStopDeadline() const {
  const Clock::rep deadline = stopDeadline_.load();
  return deadline != 0 && Clock::now().time_since_epoch().count() >= deadline;
}

// The worker's loop: take up what an earlier run left, then wait, admit new lines and send when a
// batch is due. The queue is changed on this thread only.
void EventDelivery::run() {
  takeUpOutbox();
  for (;;) {
    std::vector<std::string> arrived;
    bool stopping = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_until(lock, nextWake(Clock::now()),
                       [&] { return stopping_ || !inbox_.empty() || sendDue(Clock::now()); });
      arrived.swap(inbox_);
      queued_ += arrived.size();  // still waiting, so waitUntilDelivered cannot miss them
      // Read under the same lock that empties the inbox: no line can enter after stopping_ is set,
      // so the last ones are admitted before the final flush.
      stopping = stopping_;
    }
    admit(std::move(arrived));
    if (stopping) {
      finalFlush();
      return;
    }
    if (sendDue(Clock::now())) sendBatch(settings_.http);
  }
}

void EventDelivery::takeUpOutbox() {
  if (settings_.outboxFile.empty()) return;
  try {
    EventOutbox::Contents kept = outbox_.load();
    damaged_ += kept.damaged;
    // Kept from an earlier run: overdue, so they go with the first batch.
    const Clock::time_point overdue = Clock::now() - settings_.batchDelay;
    std::size_t drops = 0;
    for (std::string& line : kept.lines) drops += queue_.push(std::move(line), overdue);
    // The file is rewritten only when it no longer matches the queue.
    if (kept.damaged > 0 || kept.skippedBytes > 0 || drops > 0) keepQueueInOutbox();
    countDrops(drops);
    if (kept.damaged > 0) {
      notice(LogLevel::Warning, "ANALYTICS: " + std::to_string(kept.damaged) + " damaged lines of '" +
                                    outbox_.file().string() + "' were left out; its whole events are kept");
    }
  } catch (const PlatformError& e) {
    outboxFailed(e.what());
  }
  updateWaiting();
}

void EventDelivery::admit(std::vector<std::string> lines) {
  if (lines.empty()) return;
  if (!settings_.outboxFile.empty() && !outboxBroken_) {
    try {
      // Written to the file before the lines enter the queue, so they are on record before any
      // attempt to send them.
      outbox_.append(lines);
    } catch (const PlatformError& e) {
      outboxFailed(e.what());
    }
  }
  const Clock::time_point now = Clock::now();
  std::size_t drops = 0;
  for (std::string& line : lines) drops += queue_.push(std::move(line), now);
  if (drops > 0) {
    keepQueueInOutbox();
    countDrops(drops);
  }
  updateWaiting();
}

void EventDelivery::countDrops(std::size_t drops) {
  if (drops == 0) return;
  dropped_ += drops;
  unreportedDrops_ += drops;
  tookEventsSinceDrop_ = false;
}

bool EventDelivery::sendDue(Clock::time_point now) const {
  return now >= retryAt_ && queue_.batchDue(settings_.batchCount, settings_.batchDelay, now);
}

EventDelivery::Clock::time_point EventDelivery::nextWake(Clock::time_point now) const {
  if (queue_.empty()) return now + kIdleWait;
  // The later of the two times counts. With a batch already due and the retry 8 seconds off, the
  // worker sleeps 8 seconds instead of spinning.
  return std::max(queue_.dueAt(settings_.batchDelay), retryAt_);
}

// Posts the oldest lines and takes them off the queue only after the server has accepted them. A
// failure leaves the queue as it was and sets the next try by the backoff, so the same events are
// posted again, even if only the answer was lost.
bool EventDelivery::sendBatch(const HttpLimits& limits) {
  const std::vector<std::string> batch = queue_.front(settings_.batchCount);
  const HttpAnswer answer = http_.post(url_, asJsonLines(batch), limits, [this] { return pastStopDeadline(); });
  const std::string why = whyNotInserted(answer);
  if (!why.empty()) {
    ++failedPosts_;
    retryAt_ = Clock::now() + backoff_.failed();
    // Only the first failure of an outage leaves a notice; the exchange further down ends the
    // outage with one more.
    if (!outage_.exchange(true)) {
      notice(LogLevel::Warning, "ANALYTICS: The events are kept to send later: " + why);
    }
    return false;
  }
  // Popped first, because acknowledgeInOutbox passes on the queue's lines as those that remain.
  queue_.popFront(batch.size());
  acknowledgeInOutbox(batch);
  delivered_ += batch.size();
  tookEventsSinceDrop_ = true;
  backoff_.succeeded();
  retryAt_ = {};
  if (outage_.exchange(false)) notice(LogLevel::Info, "ANALYTICS: Sending the events works again");
  updateWaiting();
  return true;
}

// Sends batch after batch without waiting for the batch delay or the retry time, and ends when the
// queue is empty, the budget is spent or a post fails.
void EventDelivery::finalFlush() {
  const Clock::time_point deadline = Clock::time_point(Clock::duration(stopDeadline_.load()));
  while (!queue_.empty()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    HttpLimits limits = settings_.http;
    // With 300 ms left and a 5 second limit, the request gets 300 ms.
    limits.requestTimeout = std::min(limits.requestTimeout, left);
    limits.connectTimeout = std::min(limits.connectTimeout, left);
    if (!sendBatch(limits)) return;
  }
}

void EventDelivery::keepQueueInOutbox() {
  if (settings_.outboxFile.empty() || outboxBroken_) return;
  try {
    outbox_.replace(queue_.lines());
  } catch (const PlatformError& e) {
    outboxFailed(e.what());
  }
}

void EventDelivery::acknowledgeInOutbox(std::span<const std::string> sent) {
  if (settings_.outboxFile.empty() || outboxBroken_) return;
  try {
    outbox_.acknowledge(sent, queue_.lines());
  } catch (const PlatformError& e) {
    outboxFailed(e.what());
  }
}

// Once the flag is set, admit, keepQueueInOutbox and acknowledgeInOutbox leave the file alone,
// while sending goes on from the queue.
void EventDelivery::outboxFailed(const std::string& why) {
  outboxBroken_ = true;
  notice(LogLevel::Warning, "ANALYTICS: Unsent events are kept in memory only: " + why);
}

void EventDelivery::updateWaiting() {
  {
    std::lock_guard lock(mutex_);
    // Changed under the mutex so that waitUntilDelivered cannot miss the wake-up between its check
    // and its sleep.
    queued_ = queue_.size();
  }
  progress_.notify_all();
}

}  // namespace engine
