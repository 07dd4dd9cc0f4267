// The hint's walk along a template: by distance, not by sample, so a still finger's repeated
// points and uneven spacing do not make the trace stall or jump.
#include <gtest/gtest.h>

#include "spellstride/combat/GlyphTracePath.h"

namespace {

struct Walk {
  const char* what;
  PointList points;
  float fraction;
  glm::vec2 expected;
};

class GlyphTracePathTest : public ::testing::TestWithParam<Walk> {};

TEST_P(GlyphTracePathTest, FindsThePointThatFarAlong) {
  const Walk& w = GetParam();
  const glm::vec2 at = GlyphTracePath(w.points).at(w.fraction);
  EXPECT_NEAR(at.x, w.expected.x, 1e-4f) << w.what;
  EXPECT_NEAR(at.y, w.expected.y, 1e-4f) << w.what;
}

// An L: 30 pixels right, then 10 up, the first leg sampled twice as densely as the second.
const PointList kL = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {30, 10, 0}};

INSTANTIATE_TEST_SUITE_P(
    Cases, GlyphTracePathTest,
    ::testing::Values(Walk{"start", kL, 0.0f, {0, 0}}, Walk{"a quarter of 40 px", kL, 0.25f, {10, 0}},
                      Walk{"past the repeats", kL, 0.5f, {20, 0}}, Walk{"round the corner", kL, 0.875f, {30, 5}},
                      Walk{"end", kL, 1.0f, {30, 10}}, Walk{"beyond the end", kL, 1.5f, {30, 10}},
                      Walk{"before the start", kL, -0.5f, {0, 0}}, Walk{"a single point", {{7, 9, 0}}, 0.5f, {7, 9}},
                      Walk{"a finger held still", {{4, 4, 0}, {4, 4, 0}}, 0.5f, {4, 4}}));

TEST(GlyphTracePath, NoPointsIsEmpty) {
  const GlyphTracePath path{PointList{}};
  EXPECT_TRUE(path.empty());
  EXPECT_EQ(path.at(0.5f), glm::vec2(0.0f));
}

}  // namespace
