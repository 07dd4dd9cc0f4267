// Logger line format, layer tests, Remap and the readiness timer.
#include "engine/core/world.h"
#include "spellstride/core/Extensions.h"
#include "spellstride/core/Logger.h"
#include "spellstride/core/Timer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks small helpers against exact expected values, each test that needs a world building its
// own so that nothing carries over. The timer test moves the clock by hand between its checks.
struct Plain : engine::Component {};

TEST(Logger, WritesNameInBracketsThenTheMessage) {
  engine::World world;
  auto& c = world.createObject("A").addComponent<Plain>();
  engine::LogCapture log;
  Logger::LogInfo(c, "B");
  Logger::LogWarnning(c, " spaced");
  Logger::LogError(c, "E");
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[0].text, "[A]B");
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
  EXPECT_EQ(log.lines()[1].text, "[A] spaced");
  EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning);
  EXPECT_EQ(log.lines()[2].level, engine::LogLevel::Error);
}

TEST(Extensions, LayerInMaskAndTheSignBitLayer) {
  engine::World world;
  auto& o = world.createObject("O");
  struct Case {
    int layer;
    std::uint32_t mask;
    bool inside;
  };
  // The second row expects layer 31 to count as outside although its bit is set in the mask. The
  // third sets only the neighbouring bit, 4 for layer 5, to catch a shift that is off by one.
  const Case cases[] = {{0, 1u, true}, {31, 1u << 31, false}, {5, 1u << 4, false}, {30, 0xffffffffu, true}};
  for (const auto& c : cases) {
    o.layer = c.layer;
    EXPECT_EQ(Extensions::IsGameObjectIn({c.mask}, o), c.inside) << "layer " << c.layer;
  }
}

TEST(Extensions, RemapIsUnclampedSinglePrecision) {
  EXPECT_EQ(Extensions::Remap(5, 0, 10, 0, 100), 50.0f);
  EXPECT_EQ(Extensions::Remap(20, 0, 10, 0, 100), 200.0f);
  // A source range of zero width is divided by as it is: 2/0 gives infinity here, and 0/0 gives
  // NaN on the next line.
  EXPECT_TRUE(std::isinf(Extensions::Remap(5, 3, 3, 0, 1)));
  EXPECT_TRUE(std::isnan(Extensions::Remap(3, 3, 3, 0, 1)));
}

TEST(Timer, ReadyOnlyStrictlyAfterTheDelay) {
  engine::World world;
  auto& timer = world.createObject("T").addComponent<OstrelExtensions::Timer>(0.25f);
  world.step(0.125f);  // the timer stores t = 0.125
  // The clock now reads 0.375, exactly 0.25 past the stored 0.125. These are all binary fractions,
  // so rounding cannot blur the comparison.
  world.clock().time += 0.25;
  EXPECT_FALSE(timer.IsReady());  // exactly the delay is not enough
  world.clock().time += 0.125;
  EXPECT_TRUE(timer.IsReady());
}

}  // namespace
