// A component's subscription list: removal at the component's own disable or destroy moment,
// destruction during a publication, re-enabling, a handler leaving, a channel whose owner goes.
#include "spellstride/core/Subscriptions.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Until;

// Follows published numbers through component-owned subscription lists and checks both what was
// heard and how many pairs remain on the channel. Listeners subscribe in their enable or start
// hook, and the list then removes the pairs at the moment it was tied to. World::destroy triggers
// that removal at once, while the memory is freed only by the next step, and several tests look at
// the state between the two. The channel and the record of heard values are shared, so they are
// emptied around each test.
std::vector<std::string> heard;
Channel<int> numbers;

// Subscribes on enable (Until::Disable) or on start (Until::Destroy), as the game's components
// do, and never removes anything by hand.
class Listener : public engine::Component {
 public:
  std::string tag;
  Until until = Until::Destroy;
  // Runs inside the handler, after the number is recorded, which lets a test destroy or
  // unsubscribe things in the middle of a publication.
  std::function<void(Listener&)> whenHeard;

  // Runs again at each enabling, so a pair not removed on disabling would be doubled and the next
  // number heard twice.
  void onEnable() override {
    if (until == Until::Disable) untilDisable.subscribe<&Listener::Heard>(numbers, this);
  }
  void onStart() override {
    if (until == Until::Destroy) untilDestroy.subscribe<&Listener::Heard>(numbers, this);
  }
  void Heard(int n) {
    heard.push_back(tag + std::to_string(n));
    if (whenHeard) whenHeard(*this);
  }

  // Both lists exist in every listener, but `until` decides which one is filled; the other stays
  // empty.
  Subscriptions untilDisable{*this, Until::Disable};
  Subscriptions untilDestroy{*this, Until::Destroy};
};

// A component that carries its own channel, as the drawing surface does.
class Surface : public engine::Component {
 public:
  Channel<int> drawn;
};

class SurfaceListener : public engine::Component {
 public:
  engine::Ref<Surface> surface;
  // Passes the handle and the channel member separately instead of a plain channel reference, so
  // the list can tell whether the surface still exists before touching its channel.
  void onStart() override { subscriptions.subscribe<&SurfaceListener::Drawn>(surface, &Surface::drawn, this); }
  void Drawn(int) {}
  Subscriptions subscriptions{*this, Until::Destroy};
};

class SubscriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { heard.clear(); }
  void TearDown() override { numbers = Channel<int>(); }

  // Started, so both kinds have subscribed.
  Listener& listen(const std::string& tag, Until until) {
    auto& o = world.createObject(tag);
    // If the object were active, onEnable would run inside addComponent with `until` still at
    // Destroy, and a Disable listener would miss its subscription.
    o.setActive(false);  // the fields are set before the hooks run
    auto& l = o.addComponent<Listener>();
    l.tag = tag;
    l.until = until;
    o.setActive(true);
    // Start hooks run in a step, so a Destroy listener is subscribed only after this.
    world.step(0.02f);
    return l;
  }

  engine::World world{SPELLSTRIDE_TEST_DATA_DIR};
};

// One lifetime event placed between two publications, with what must be heard and what must remain
// afterwards.
struct MomentCase {
  const char* name;
  Until until;
  std::function<void(engine::World&, Listener&)> between;  // runs between publications 1 and 2
  std::vector<std::string> heard;
  std::size_t left;  // subscriptions on the channel at the end
};

TEST_F(SubscriptionsTest, RemovesAtTheMomentItIsTiedTo) {
  const MomentCase cases[] = {
      {"disabled: gone until enabled again, then back once",
       Until::Disable,
       [](engine::World&, Listener& l) {
         l.setEnabled(false);
         // Published while disabled, so a 9 in the record would mean the pair had stayed on the
         // channel.
         numbers.publish(9);
         l.setEnabled(true);
       },
       {"x1", "x2"},
       1},
      {"object deactivated and activated again",
       Until::Disable,
       [](engine::World&, Listener& l) {
         l.object().setActive(false);
         numbers.publish(9);
         l.object().setActive(true);
       },
       {"x1", "x2"},
       1},
      {"an enable list goes with destruction",
       Until::Disable,
       [](engine::World& w, Listener& l) { w.destroy(l.object()); },
       {"x1"},
       0},
      {"a start list stays through disabling",
       Until::Destroy,
       [](engine::World&, Listener& l) {
         l.setEnabled(false);
         // Here the 9 is heard, because disabling does not touch this list. Start does not run a
         // second time on enabling, so 2 is heard once and one pair remains.
         numbers.publish(9);
         l.setEnabled(true);
       },
       {"x1", "x9", "x2"},
       1},
      {"a start list goes at destruction, before the frame ends",
       Until::Destroy,
       [](engine::World& w, Listener& l) { w.destroy(l); },
       {"x1"},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    numbers = Channel<int>();
    Listener& l = listen("x", c.until);
    numbers.publish(1);
    c.between(world, l);
    numbers.publish(2);
    EXPECT_EQ(heard, c.heard);
    // Counted before any step, so for the destroyed cases the pair must already be gone while the
    // component is still in memory.
    EXPECT_EQ(numbers.count(), c.left);
    // The listener can still be reached even where the case destroyed it, since no step has run to
    // free it. The step that follows clears the way for the next case.
    world.destroy(l.object());
    world.step(0.02f);
    EXPECT_TRUE(numbers.empty());
  }
}

TEST_F(SubscriptionsTest, DestructionDuringAPublicationLeavesTheRestOfItAsItWas) {
  Listener& a = listen("a", Until::Destroy);
  Listener& b = listen("b", Until::Disable);
  a.whenHeard = [&b](Listener& self) {
    // The listener destroys itself and then b, which is next in the list. Both pairs leave the
    // channel at once, but b is still called, and its memory lasts until the step below.
    self.world().destroy(self.object());
    self.world().destroy(b.object());
  };
  numbers.publish(1);
  // The publication under way still calls the list it began with.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_TRUE(numbers.empty());
  world.step(0.02f);  // both are freed
  numbers.publish(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
}

TEST_F(SubscriptionsTest, AHandlerThatLeavesIsNotRemovedAgain) {
  Listener& leaver = listen("l", Until::Disable);
  Listener& other = listen("o", Until::Disable);
  // Unsubscribes through the list, not on the channel, so the list forgets the pair as well.
  leaver.whenHeard = [](Listener& self) { self.untilDisable.unsubscribe<&Listener::Heard>(numbers, &self); };
  numbers.publish(1);
  numbers.publish(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"l1", "o1", "o2"}));
  // A pair equal to the one that left, made outside the list: disabling must not take it.
  numbers.subscribe<&Listener::Heard>(&leaver);
  leaver.setEnabled(false);
  // The count goes from 1 (other) to 2 with the pair made by hand. Disabling the leaver keeps it
  // at 2, and disabling the other brings it to 1, the handmade pair.
  EXPECT_EQ(numbers.count(), 2u);
  other.setEnabled(false);
  EXPECT_EQ(numbers.count(), 1u);
}

TEST_F(SubscriptionsTest, AListOfItsOwnRemovesWhenItGoes) {
  Listener l;
  {
    // Tied to no component, so its own destruction at the closing brace is the moment of removal.
    // The same pair was added twice, and both copies must go.
    Subscriptions subscriptions;
    subscriptions.subscribe<&Listener::Heard>(numbers, &l);
    subscriptions.subscribe<&Listener::Heard>(numbers, &l);
    EXPECT_EQ(numbers.count(), 2u);
  }
  EXPECT_TRUE(numbers.empty());
}

TEST_F(SubscriptionsTest, AChannelInsideAComponentIsLeftAloneOnceItsOwnerIsFreed) {
  // The two orders differ in whether the channel's memory still exists when the listener goes. In
  // the first the pair must be taken off; in the second the channel must not be touched.
  for (const bool freedFirst : {false, true}) {
    SCOPED_TRACE(freedFirst ? "surface freed first" : "surface destroyed in the same frame");
    auto& surface = world.createObject("surface").addComponent<Surface>();
    const engine::Ref<Surface> handle = surface.ref<Surface>();
    auto& listenerObject = world.createObject("listener");
    listenerObject.setActive(false);
    auto& listener = listenerObject.addComponent<SurfaceListener>();
    listener.surface = handle;
    listenerObject.setActive(true);
    world.step(0.02f);
    ASSERT_EQ(surface.drawn.count(), 1u);

    world.destroy(surface.object());
    if (freedFirst) {
      world.step(0.02f);
      // Proves that the surface has really been freed, as otherwise this round would only repeat
      // the first.
      ASSERT_TRUE(handle.weak().expired());
    }
    world.destroy(listenerObject);
    // The channel may be read only in the round where the surface is still in memory.
    if (!freedFirst) {
      EXPECT_TRUE(surface.drawn.empty());
    }
    // The list must end up empty in both rounds. The listener can still be read here because it is
    // freed by the next step.
    EXPECT_TRUE(listener.subscriptions.empty());
    world.step(0.02f);
  }
}

}  // namespace
