// The events waiting to be sent, oldest first, bounded: past the cap the oldest make room and
// are counted, so a player offline for months holds a few megabytes, not all they played.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine {

class EventQueue {
 public:
  using Clock = std::chrono::steady_clock;

  explicit EventQueue(std::size_t cap) : cap_(cap < 1 ? 1 : cap) {}

  // Adds at the back, queued at `now`; returns how many of the oldest went to make room.
  std::size_t push(std::string line, Clock::time_point now);

  // A batch is due when `count` lines wait, or the oldest has waited `delay`.
  bool batchDue(std::size_t count, Clock::duration delay, Clock::time_point now) const;
  // When the batch will be due by time alone (only while lines wait).
  Clock::time_point dueAt(Clock::duration delay) const { return queuedAt_.front() + delay; }

  // The oldest `count` lines (fewer when fewer wait), left in place.
  std::vector<std::string> front(std::size_t count) const;
  void popFront(std::size_t count);

  std::span<const std::string> lines() const { return lines_; }  // valid until the next change
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  std::size_t cap() const { return cap_; }

 private:
  std::size_t cap_;
  std::vector<std::string> lines_;
  std::vector<Clock::time_point> queuedAt_;
};

}  // namespace engine
