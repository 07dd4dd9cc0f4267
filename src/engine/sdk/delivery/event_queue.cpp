// The bounded queue of unsent events.
#include "engine/sdk/delivery/event_queue.h"

#include <algorithm>
#include <iterator>

namespace engine {

// With a cap of 3 and 3 lines waiting, a push makes 4 and drops the oldest 1. The cap is at least
// 1, so the new line itself always stays.
std::size_t EventQueue::push(std::string line, Clock::time_point now) {
  lines_.push_back(std::move(line));
  queuedAt_.push_back(now);
  const std::size_t over = lines_.size() > cap_ ? lines_.size() - cap_ : 0;
  popFront(over);
  return over;
}

bool EventQueue::batchDue(std::size_t count, Clock::duration delay, Clock::time_point now) const {
  // Must come first: dueAt() reads the front time, which an empty queue lacks.
  if (lines_.empty()) return false;
  return lines_.size() >= count || now >= dueAt(delay);
}

std::vector<std::string> EventQueue::front(std::size_t count) const {
  const auto n = static_cast<std::ptrdiff_t>(std::min(count, lines_.size()));
  return {lines_.begin(), std::next(lines_.begin(), n)};
}

void EventQueue::popFront(std::size_t count) {
  const auto n = static_cast<std::ptrdiff_t>(std::min(count, lines_.size()));
  // Both vectors lose the same n entries, which keeps each line beside its time.
  lines_.erase(lines_.begin(), std::next(lines_.begin(), n));
  queuedAt_.erase(queuedAt_.begin(), std::next(queuedAt_.begin(), n));
}

}  // namespace engine
