// Channel rules: order, snapshot during publication, last-pair removal, empty channels.
#include "spellstride/core/Channel.h"
#include "spellstride/core/GameAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records each handler call as text in one shared list, so that a single comparison checks who was
// called, with which number and in what order. The listeners subscribe to a shared channel, the
// tests publish numbers on it, and the handlers append listener name, handler word and number.
// Both globals outlive a test, so the fixture empties the list before each one and the channel
// after it.
std::vector<std::string> calls;
Channel<int> numbers;

struct Listener {
  std::string name;
  void OnNumber(int n) { calls.push_back(name + std::to_string(n)); }
  void OnOther(int n) { calls.push_back(name + "other" + std::to_string(n)); }
  // Changes the channel from inside a publication in three ways: it removes itself, removes its
  // peer and adds a new handler. The peer must be set before this runs.
  void LeaveDuringCall(int n) {
    calls.push_back(name + "leaves" + std::to_string(n));
    numbers.unsubscribe<&Listener::LeaveDuringCall>(this);
    numbers.unsubscribe<&Listener::OnNumber>(peer);
    numbers.subscribe<&Listener::OnOther>(this);
  }
  Listener* peer = nullptr;
};

struct ChannelTest : ::testing::Test {
  void SetUp() override { calls.clear(); }
  // The listeners are locals of the test body, so pairs left on the channel would point at dead
  // objects in the next test.
  void TearDown() override { numbers = Channel<int>(); }
};

TEST_F(ChannelTest, PublishesInSubscriptionOrderAndNothingWhenEmpty) {
  numbers.publish(1);
  EXPECT_TRUE(calls.empty());
  Listener a{"a"}, b{"b"};
  numbers.subscribe<&Listener::OnNumber>(&b);
  numbers.subscribe<&Listener::OnNumber>(&a);
  numbers.subscribe<&Listener::OnOther>(&b);
  numbers.publish(7);
  // Subscribing b before a shows that order comes from subscription, not from name. "bother7" is
  // b, then "other", then 7.
  EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7", "bother7"}));
}

TEST_F(ChannelTest, APublicationCallsTheListReadAtItsStart) {
  Listener a{"a"}, b{"b"};
  a.peer = &b;
  numbers.subscribe<&Listener::LeaveDuringCall>(&a);
  numbers.subscribe<&Listener::OnNumber>(&b);
  numbers.publish(1);
  // b is still called although a has just removed it, and a's new OnOther waits for the next
  // publication, where it is the only pair left.
  EXPECT_EQ(calls, (std::vector<std::string>{"aleaves1", "b1"}));
  calls.clear();
  numbers.publish(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"aother2"}));
}

TEST_F(ChannelTest, UnsubscribeRemovesOnlyTheLastEqualPair) {
  Listener a{"a"}, b{"b"};
  numbers.subscribe<&Listener::OnNumber>(&a);
  numbers.subscribe<&Listener::OnNumber>(&b);
  numbers.subscribe<&Listener::OnNumber>(&a);
  numbers.unsubscribe<&Listener::OnNumber>(&a);
  numbers.unsubscribe<&Listener::OnOther>(&a);  // absent: nothing changes
  numbers.publish(3);
  // From a, b, a the last a goes, leaving a, b. Had the first one gone, the result would be b3,
  // a3.
  EXPECT_EQ(calls, (std::vector<std::string>{"a3", "b3"}));
}

TEST_F(ChannelTest, GameChannelsStartEmpty) {
  EXPECT_TRUE(GameAction::LevelWon.empty());
  EXPECT_TRUE(GameAction::PlayerDied.empty());
  GameAction::LevelWon.publish();  // no subscriber: nothing happens
}

}  // namespace
