// The watchdog that whole runs apply: it must see a runner that something stopped.
#include "../support/runner_watchdog.h"
#include "../support/autoplay_fixture.h"
#include "app/autoplay.h"
#include "engine/physics/box_collider.h"
#include "spellstride/player/PlayerController.h"

#include <gmock/gmock.h>

namespace {

using RunnerWatchdogTest = test_support::AutoplayFixture;

// The watchdog itself: a wall dropped across the road in front of the runner stops the run
// with no panel, and is reported once with where the runner stands.
TEST_F(RunnerWatchdogTest, ReportsARunnerThatAWallStopped) {
  test_support::RunnerWatchdog watchdog(world);
  bool walled = false;
  AutoplayOptions options;
  options.levels = 1;
  options.maxLevelSeconds = 8.0f;
  options.afterFrame = [&] {
    watchdog.afterFrame();
    auto* runner = world.findFirst<PlayerController>();
    if (walled || !runner) return;
    engine::Object& wall = world.createObject("Wall");
    wall.transform().setPosition(runner->transform().position() + glm::vec3(0.0f, 1.0f, 2.0f));
    wall.addComponent<engine::BoxCollider>().size = {20.0f, 4.0f, 0.5f};
    walled = true;
  };
  const AutoplayReport report = runAutoplay(world, options);
  ASSERT_EQ(report.levels.size(), 1u);
  EXPECT_EQ(report.levels[0].reason, "not decided after 8 s");
  ASSERT_EQ(watchdog.stalls().size(), 1u);
  EXPECT_THAT(watchdog.stalls()[0], ::testing::StartsWith("Level1: the runner stood still at (0.00, 0.02, "));
}

}  // namespace
