// The frame pacing rule hosts apply.
#include "engine/render/frame_pacing.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacingTest, VSyncWinsThenTheTargetThenThePlatformDefault) {
  engine::World world;
  auto& pacing = world.service<engine::FramePacing>();
  EXPECT_EQ(pacing.sleepTimeout, engine::FramePacing::SystemSetting);
  // The first argument is the display's refresh rate, the second the platform's default frame
  // rate. A new world waits for one refresh per frame, so the 30 is ignored.
  EXPECT_DOUBLE_EQ(*pacing.frameInterval(60.0, 30.0), 1.0 / 60.0);
  pacing.vSyncCount = 2;
  EXPECT_DOUBLE_EQ(*pacing.frameInterval(60.0, 30.0), 2.0 / 60.0);

  // With no sync the refresh rate stops counting, and the 60 passed below has no effect.
  pacing.vSyncCount = 0;
  EXPECT_DOUBLE_EQ(*pacing.frameInterval(60.0, 30.0), 1.0 / 30.0) << "-1: the platform default";
  EXPECT_FALSE(pacing.frameInterval(60.0, std::nullopt)) << "no default: as fast as possible";
  pacing.targetFrameRate = 120;
  EXPECT_DOUBLE_EQ(*pacing.frameInterval(60.0, 30.0), 1.0 / 120.0);
  EXPECT_EQ(&world.service<engine::FramePacing>(), &pacing) << "one set of settings per world";
}

}  // namespace
