// The run loop's pass: where the hosts' hooks, the clock and the input come in around a step;
// pausing, the frame limit and ending; and the elapsed-time clock.
#include "engine/core/run_loop.h"
#include "engine/core/frame_clock.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<std::string> journal;

class Listener : public engine::Component {
 public:
  void onUpdate() override { journal.push_back("update"); }
  void onAppPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
};

class JournalClock : public engine::FrameClock {
 public:
  float next() override {
    journal.push_back("dt");
    return 0.25f;
  }
  void resume() override { journal.push_back("clock.resume"); }
};

class JournalInput : public engine::InputSource {
 public:
  void sample(engine::InputState&, std::int64_t frame) override { journal.push_back("input " + std::to_string(frame)); }
};

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.createObject("Listener").addComponent<Listener>();
    journal.clear();
    auto& hooks = loop.hooks();
    hooks.events = [] { journal.push_back("events"); };
    hooks.whilePaused = [] { journal.push_back("paused"); };
    hooks.beforeStep = [] { journal.push_back("before"); };
    hooks.afterStep = [] { journal.push_back("after"); };
  }

  engine::World world;
  JournalClock clock;
  JournalInput input;
  // Declared last so that it is destroyed first: a loop that goes takes its input source off the
  // world, which must still exist at that point.
  engine::RunLoop loop{world, clock, &input};
};

TEST_F(RunLoopTest, APassChoosesTheStepThenSamplesTheInputInsideTheWorldsStep) {
  ASSERT_TRUE(loop.tick());
  // The input is sampled after beforeStep and before the components update, so they see this
  // frame's input. Frames are numbered from 1.
  EXPECT_EQ(journal, (std::vector<std::string>{"events", "dt", "before", "input 1", "update", "after"}));
  EXPECT_EQ(world.clock().deltaTime, 0.25f);
  EXPECT_EQ(loop.frames(), 1);
}

TEST_F(RunLoopTest, WhilePausedNothingStepsOrCountsAndTheGameHearsEachChangeOnce) {
  loop.setPaused(true);
  // Repeats the state already set; the journal below shows a single "pause".
  loop.setPaused(true);
  ASSERT_TRUE(loop.tick());
  EXPECT_EQ(loop.frames(), 0);
  loop.setPaused(false);
  loop.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"pause", "events", "paused", "resume", "clock.resume", "events", "dt",
                                               "before", "input 1", "update", "after"}));
  EXPECT_EQ(loop.frames(), 1);
}

TEST_F(RunLoopTest, TheLoopEndsAtItsFrameLimitOnStopOrWhenTheHostAsks) {
  loop.setFrameLimit(3);
  loop.run();
  EXPECT_EQ(loop.frames(), 3);
  EXPECT_FALSE(loop.tick());

  // A negative limit means none. The frame count carries on from 3, so the hook stops this second
  // run at 5.
  loop.setFrameLimit(-1);
  loop.hooks().afterStep = [&] {
    if (loop.frames() == 5) loop.stop();
  };
  loop.run();
  EXPECT_EQ(loop.frames(), 5);

  engine::RunLoop asked(world, clock, &input);
  asked.hooks().stopRequested = [] { return true; };
  journal.clear();
  EXPECT_FALSE(asked.tick());
  // The host is asked before anything else in a pass, so not even the events hook has run.
  EXPECT_TRUE(journal.empty()) << "no events, no step";
}

// --strict: a content line ends the loop before the next frame; any other error does not.
TEST_F(RunLoopTest, UnderStrictTheFirstContentLineEndsTheLoop) {
  // Console and strict mode belong to the process and not to this loop, so both are put back at
  // the end for the tests that follow.
  engine::log::setConsoleEnabled(false);
  engine::log::setStrict(true);
  loop.hooks().afterStep = [this] {
    // Frame 2 logs a plain error and the loop goes on; frame 3 logs a mere warning, but marked as
    // content, and that ends it. The limit of 10 only keeps a failing test from running forever.
    if (loop.frames() == 2) engine::log::error("SAVE: the disk is full");
    if (loop.frames() == 3) engine::log::contentWarning("ANIMATION: object 'Ogre': no component has 'Smash'");
  };
  loop.setFrameLimit(10);
  loop.run();
  EXPECT_EQ(loop.frames(), 3);
  ASSERT_NE(engine::log::strictStop(), nullptr);
  EXPECT_EQ(engine::log::strictStop()->text, "ANIMATION: object 'Ogre': no component has 'Smash'");
  // Turning strict off also clears the stored line, so its text has to be read before this.
  engine::log::setStrict(false);
  engine::log::setConsoleEnabled(true);
  EXPECT_EQ(engine::log::strictStop(), nullptr);
}

TEST_F(RunLoopTest, TheWorldStopsReadingTheInputWhenTheLoopGoes) {
  { engine::RunLoop shortLived(world, clock, &input); }
  journal.clear();
  world.step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
}

TEST(ElapsedClock, TheFirstStepIsAsGivenAStallIsCutShortAndTimeAwayDoesNotCount) {
  // The longest step is 0.1 s and the first one is 0.5 s, returned as given.
  engine::ElapsedClock clock(0.1f, 0.5f);
  EXPECT_EQ(clock.next(), 0.5f) << "the first, even above the longest";
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(clock.next(), 0.1f) << "a stall";
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  clock.resume();
  // Without resume() the 150 ms sleep would be cut to exactly 0.1, so a strict less-than tells the
  // two apart.
  EXPECT_LT(clock.next(), 0.1f) << "the time away";
}

}  // namespace
