// Path length, centroid and resampling: the worked cases, strokes, and inputs that must end.
#include "spellstride/gesture/Recognizer.h"

#include "gesture_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PathLength, AddsSegmentsWithinStrokesSkipsNaNKeepsInfinity) {
  EXPECT_EQ(Recognizer::PathLength({}), 0.0f);
  EXPECT_EQ(Recognizer::PathLength({{3, 4, 0}}), 0.0f);
  // 5 within stroke 0, the gap to stroke 1 counts nothing, 10 within stroke 1.
  EXPECT_EQ(Recognizer::PathLength({{0, 0, 0}, {3, 4, 0}, {100, 100, 1}, {110, 100, 1}}), 15.0f);
  EXPECT_EQ(Recognizer::PathLength({{0, 0, 0}, {kNaN, 0, 0}, {3, 4, 0}, {6, 8, 0}}), 5.0f);
  EXPECT_EQ(Recognizer::PathLength({{0, 0, 0}, {kInf, 0, 0}}), kInf);
}

TEST(Centroid, MeanOverAllStrokes) {
  const Float2 c = Recognizer::GetCentroid({{0, 0, 0}, {2, 0, 1}, {2, 2, 2}, {0, 2, 3}});
  EXPECT_EQ(c, (Float2{1.0f, 1.0f}));
  const Float2 none = Recognizer::GetCentroid({});
  EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y));
}

TEST(Resample, WorkedExampleEndsOnTheLastInterpolation) {
  const PointList out = Recognizer::ResamplePoints({{0, 0, 0}, {10, 0, 0}}, 3);
  EXPECT_EQ(out, (PointList{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
}

TEST(Resample, OnePointOrNoSegmentGivesTheFirstPoint) {
  for (const int n : {1, 3, 64}) EXPECT_EQ(Recognizer::ResamplePoints({{4, 2, 7}}, n), (PointList{{4, 2, 7}})) << n;
  // Every pair is in different strokes: nothing to walk along.
  EXPECT_EQ(Recognizer::ResamplePoints({{0, 0, 0}, {10, 0, 1}, {20, 0, 2}}, 8), (PointList{{0, 0, 0}}));
  EXPECT_TRUE(Recognizer::ResamplePoints({}, 64).empty());
}

TEST(Resample, CarriesTheIntervalAcrossAStrokeGapWithoutPlacingPointsOnIt) {
  // Length 7 + 13 = 20, interval 5: 2 units are carried from the first stroke into the second.
  const PointList out = Recognizer::ResamplePoints({{0, 0, 0}, {7, 0, 0}, {100, 0, 1}, {113, 0, 1}}, 5);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], (DollarPoint{0, 0, 0}));
  EXPECT_EQ(out[1], (DollarPoint{5, 0, 0}));
  EXPECT_FLOAT_EQ(out[2].Point.x, 103.0f);
  EXPECT_EQ(out[2].StrokeIndex, 1);
  EXPECT_FLOAT_EQ(out[3].Point.x, 108.0f);
  EXPECT_EQ(out[4], (DollarPoint{113, 0, 1}));
}

TEST(Resample, InterpolatedPointsTakeTheirSegmentsStrokeAndAnAppendedEndKeepsItsOwn) {
  // Interval 1/3 rounds up, so the second interpolation leaves a rest just short of it; the
  // walk ends with that rest and appends the last point, a tap of a stroke of its own.
  const PointList out = Recognizer::ResamplePoints({{0, 0, 4}, {1, 0, 4}, {5, 5, 9}}, 4);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], (DollarPoint{0, 0, 4}));
  EXPECT_EQ(out[1].StrokeIndex, 4);
  EXPECT_EQ(out[2].StrokeIndex, 4);
  EXPECT_EQ(out[3], (DollarPoint{5, 5, 9}));
}

TEST(Resample, ZeroLengthPathEndsWithTheFirstPoint) {
  const PointList still(5000, DollarPoint(12, 34, 0));
  EXPECT_EQ(Recognizer::ResamplePoints(still, 64), (PointList{{12, 34, 0}}));
}

TEST(Resample, NonsenseCountsAndCoordinatesEnd) {
  const PointList line = {{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(Recognizer::ResamplePoints(line, 0).size(), 1u);
  EXPECT_EQ(Recognizer::ResamplePoints(line, -5).size(), 1u);
  EXPECT_EQ(Recognizer::ResamplePoints(line, 1), line);  // infinite interval: start and end
  // An interval below the rounding step of the segment makes no progress; the walk must stop.
  EXPECT_LE(Recognizer::ResamplePoints(line, 1 << 26).size(), 3u);
  for (const PointList& odd :
       {PointList{{0, 0, 0}, {kInf, 0, 0}, {5, 5, 0}}, PointList{{0, 0, 0}, {kNaN, 3, 0}, {5, 5, 0}},
        PointList{{-3e38f, 0, 0}, {3e38f, 0, 0}, {3e38f, 3e38f, 0}},
        PointList{{0, 0, 0}, {1e-45f, 0, 0}, {0, 1e-45f, 0}}}) {
    const PointList out = Recognizer::ResamplePoints(odd, 64);
    EXPECT_GE(out.size(), 1u);
    EXPECT_LE(out.size(), 65u);
  }
}

TEST(Resample, DrawnGesturesComeOutAtNOrNPlusOnePoints) {
  gesture_samples::Dice dice(7);
  int overshoot = 0, total = 0;
  for (const auto& glyph : gesture_samples::Glyphs())
    for (int i = 0; i < 60; ++i) {
      const std::size_t size = Recognizer::ResamplePoints(gesture_samples::Draw(glyph, dice), 64).size();
      ASSERT_TRUE(size == 64 || size == 65) << glyph.name << " " << size;
      overshoot += size == 65;
      ++total;
    }
  // Float error alone decides; both counts are common, which is what the $1 count rule trips on.
  EXPECT_GT(overshoot, total / 10);
  EXPECT_LT(overshoot, total * 9 / 10);
}

}  // namespace
