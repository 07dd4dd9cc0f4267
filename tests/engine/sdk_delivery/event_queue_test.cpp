// The bounded queue: the oldest make room, batches fall due by count or by age.
#include "engine/sdk/delivery/event_queue.h"

#include <gtest/gtest.h>

namespace {

using engine::EventQueue;
using namespace std::chrono_literals;

TEST(EventQueue, PastTheCapTheOldestGoAndAreCounted) {
  EventQueue queue(3);
  const auto now = EventQueue::Clock::now();
  std::size_t dropped = 0;
  for (const char* line : {"a", "b", "c", "d", "e"}) dropped += queue.push(line, now);
  EXPECT_EQ(dropped, 2u);
  EXPECT_EQ(queue.front(10), (std::vector<std::string>{"c", "d", "e"}));
  queue.popFront(2);
  EXPECT_EQ(queue.front(10), (std::vector<std::string>{"e"}));
  queue.popFront(5);
  EXPECT_TRUE(queue.empty());
}

TEST(EventQueue, ABatchIsDueByCountOrByTheOldestLinesAge) {
  const auto start = EventQueue::Clock::now();
  EventQueue queue(100);
  EXPECT_FALSE(queue.batchDue(1, 0s, start));  // nothing waits
  queue.push("a", start);
  queue.push("b", start + 1s);
  EXPECT_FALSE(queue.batchDue(3, 5s, start + 4s));
  EXPECT_TRUE(queue.batchDue(2, 5s, start + 1s));   // by count
  EXPECT_TRUE(queue.batchDue(3, 5s, start + 5s));   // by the age of "a"
  queue.popFront(1);
  EXPECT_FALSE(queue.batchDue(3, 5s, start + 5s));  // "b" is younger
  EXPECT_EQ(queue.dueAt(5s), start + 6s);
}

}  // namespace
