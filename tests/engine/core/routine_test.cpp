// Timed sequences: waits, frame order and stopping with their object.
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each log entry carries the frame count at the moment the sequence resumed, so a test can check
// when a wait ended as well as the order.
class Sequencer : public engine::Component {
 public:
  std::vector<std::string> log;
  engine::Routine waits() {
    log.push_back("begin@" + std::to_string(world().clock().frameCount));
    co_await engine::NextFrame{};
    log.push_back("next@" + std::to_string(world().clock().frameCount));
    co_await engine::WaitSeconds{0.05f};
    log.push_back("seconds@" + std::to_string(world().clock().frameCount));
    // Resumes later in the same frame, so "end" carries the same number as "seconds".
    co_await engine::EndOfFrame{};
    log.push_back("end@" + std::to_string(world().clock().frameCount));
  }
  engine::Routine forever() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  // Waits first, so the exception is thrown while the world is stepping and not while the sequence
  // is being started.
  engine::Routine failing() {
    co_await engine::NextFrame{};
    throw std::runtime_error("sequence broke");
  }
  engine::Routine selfDestruct() {
    co_await engine::NextFrame{};
    // Called from the object's own sequence, which must still be able to run on to its next wait.
    world().destroy(object());
    co_await engine::NextFrame{};
    ++ticks;  // never reached
  }
  int ticks = 0;
};

struct RoutineTest : ::testing::Test {
  engine::World world{SPELLSTRIDE_TEST_DATA_DIR};
  // Built from world, so it must be declared after it.
  Sequencer& seq = world.createObject("S").addComponent<Sequencer>();
};

TEST_F(RoutineTest, WaitsResumeInTheirFrames) {
  seq.startRoutine(seq.waits());
  for (int i = 0; i < 6; ++i) world.step(0.02f);
  // 0.05 s from frame 1 (t = 0.02) is reached at t = 0.08, frame 4.
  EXPECT_EQ(seq.log, (std::vector<std::string>{"begin@0", "next@1", "seconds@4", "end@4"}));
}

TEST_F(RoutineTest, StopsWhenTheObjectIsDeactivatedOrDestroyed) {
  seq.startRoutine(seq.forever());
  world.step(0.02f);
  world.step(0.02f);
  // One tick at the start and one for each of the two steps.
  EXPECT_EQ(seq.ticks, 3);
  seq.object().setActive(false);
  world.step(0.02f);
  seq.object().setActive(true);
  world.step(0.02f);
  EXPECT_EQ(seq.ticks, 3);  // reactivation does not bring it back

  seq.startRoutine(seq.forever());
  // After the destruction seq may no longer be used; the handle can still be asked.
  engine::Ref<Sequencer> handle = seq.ref<Sequencer>();
  world.destroy(seq.object());
  world.step(0.02f);
  EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, ASequenceMayDestroyItsOwnObject) {
  seq.startRoutine(seq.selfDestruct());
  world.step(0.02f);
  // Further steps would resume the sequence if it had outlived its object.
  world.step(0.02f);
  world.step(0.02f);
  EXPECT_EQ(world.liveObjectCount(), 0u);
}

TEST_F(RoutineTest, AFailingSequenceIsLogged) {
  engine::LogCapture log;
  seq.startRoutine(seq.failing());
  world.step(0.02f);
  EXPECT_TRUE(log.contains("sequence broke"));
}

TEST_F(RoutineTest, ScaledClockDrivesTheWaits) {
  world.clock().timeScale = 0.5f;
  seq.startRoutine(seq.waits());
  for (int i = 0; i < 6; ++i) world.step(0.02f);
  EXPECT_EQ(seq.log.size(), 2u);  // 0.05 s of game time needs 5 more frames at half speed
  for (int i = 0; i < 3; ++i) world.step(0.02f);
  // Nine steps make 0.09 s of game time, past the 0.06 s at which the wait ends.
  EXPECT_EQ(seq.log.size(), 4u);
}

}  // namespace
