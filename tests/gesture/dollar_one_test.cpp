// The $1 recogniser: normalisation stages, the rotation search, scores and the no-match cases.
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GoldenSectionSearch.h"
#include "spellstride/gesture/Rotation.h"
#include "spellstride/gesture/RotationTree.h"

#include "gesture_samples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using gesture_samples::Dice;

// What the score formula gives for the largest float, -0x1.72ba42p+120 (about -1.9249277e36).
const float kNoMatch = DollarOneRecognizer::ScoreOf(Recognizer::MaxFloat, 250.0f);

PointList Drawn(const std::string& name, Dice& dice) {
  for (const auto& glyph : gesture_samples::Glyphs())
    if (glyph.name == name) return gesture_samples::Draw(glyph, dice);
  ADD_FAILURE() << name;
  return {};
}

// Both paths, which must agree on every call.
RecognitionResult Recognize(const PointList& drawing, const std::vector<GestureTemplate>& templates, int n = 64) {
  DollarOneRecognizer recognizer;
  const auto literal = recognizer.DoRecognitionLiteral(drawing, n, templates);
  const auto fast = recognizer.DoRecognition(drawing, n, templates);
  EXPECT_TRUE(literal.has_value());
  EXPECT_TRUE(fast.has_value());
  if (!literal || !fast) return {};
  EXPECT_EQ(literal->Name, fast->Name);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(literal->Value), std::bit_cast<std::uint32_t>(fast->Value));
  return *literal;
}

TEST(DollarOneNormalize, StagesAndStrokeIndices) {
  Dice dice(1);
  const PointList cross = Drawn("cross", dice);  // two strokes
  const DollarOneRecognizer recognizer;
  EXPECT_EQ(recognizer.Normalize(cross, 64, Step::RAW), cross);
  const PointList resampled = recognizer.Normalize(cross, 64, Step::RESAMPLED);
  EXPECT_EQ(resampled, Recognizer::ResamplePoints(cross, 64));
  EXPECT_EQ(resampled.back().StrokeIndex, 1);
  for (const Step step : {Step::ROTATED, Step::SCALED, Step::TRANSLATED})
    for (const DollarPoint& p : recognizer.Normalize(cross, 64, step)) ASSERT_EQ(p.StrokeIndex, 0);

  // Rotated to its indicative angle: the first point lies on the positive x axis of the centroid.
  const PointList rotated = recognizer.Normalize(cross, 64, Step::ROTATED);
  EXPECT_NEAR(DollarOneRecognizer::IndicativeAngle(rotated), 0.0f, 1e-5f);
  // Each axis stretched to 250 on its own, then centred.
  const BoundingBox box = DollarOneRecognizer::GetBoundingBox(recognizer.Normalize(cross, 64, Step::SCALED));
  EXPECT_FLOAT_EQ(box.Width, 250.0f);
  EXPECT_FLOAT_EQ(box.Height, 250.0f);
  const Float2 c = Recognizer::GetCentroid(recognizer.Normalize(cross, 64, Step::TRANSLATED));
  EXPECT_NEAR(c.x, 0.0f, 1e-3f);
  EXPECT_NEAR(c.y, 0.0f, 1e-3f);
}

TEST(DollarOneSearch, TriesTenAnglesStartingNearTenDegreesEachSide) {
  std::vector<float> angles;
  GoldenSectionMinimum(DollarOneRecognizer::ThetaA, DollarOneRecognizer::ThetaB, DollarOneRecognizer::DeltaTheta,
                       DollarOneRecognizer::Phi, [&](float a) {
                         angles.push_back(a);
                         return std::fabs(a - 0.3f);
                       });
  ASSERT_EQ(angles.size(), 10u);
  EXPECT_NEAR(angles[0], -0.1854f, 1e-4f);
  EXPECT_NEAR(angles[1], 0.1854f, 1e-4f);
  EXPECT_NEAR(angles.back(), 0.3f, 0.035f);
}

// The lanes look their rotations up in the tree: walked with the values the search saw, it must
// offer the very rotations the search measured, stop where it stops, and so give its result.
TEST(DollarOneSearch, TheRotationTreeHoldsEveryRotationTheSearchTries) {
  const RotationTree& tree = RotationTree::DollarOne();
  EXPECT_EQ(tree.nodes.size(), 511u) << "eight narrowings, both ways each";
  const auto same = [](RotationTree::Turn turn, float angle) {
    const Rotation r = Rotation::Of(angle);
    return std::bit_cast<std::uint32_t>(turn.Cos) == std::bit_cast<std::uint32_t>(r.Cos) &&
           std::bit_cast<std::uint32_t>(turn.Sin) == std::bit_cast<std::uint32_t>(r.Sin);
  };
  Dice dice(5);
  for (int trial = 0; trial < 2000; ++trial) {
    // Few distinct values, so ties come often; now and then not a number.
    std::vector<float> angles, values;
    const float result = GoldenSectionMinimum(
        DollarOneRecognizer::ThetaA, DollarOneRecognizer::ThetaB, DollarOneRecognizer::DeltaTheta,
        DollarOneRecognizer::Phi, [&](float a) {
          angles.push_back(a);
          values.push_back(dice.Chance(0.05) ? std::numeric_limits<float>::quiet_NaN() : float(dice.Below(4)));
          return values.back();
        });
    ASSERT_TRUE(same(tree.first, angles[0]) && same(tree.second, angles[1]));
    float f1 = values[0], f2 = values[1];
    std::size_t node = 0, k = 2;
    while (tree.nodes[node].narrows) {
      const bool firstIsSmaller = f1 < f2;
      node = static_cast<std::size_t>(tree.nodes[node].next[firstIsSmaller]);
      ASSERT_LT(k, angles.size());
      ASSERT_TRUE(same(tree.nodes[node].turn, angles[k])) << trial << " step " << k;
      if (firstIsSmaller) {
        f2 = f1;
        f1 = values[k++];
      } else {
        f1 = f2;
        f2 = values[k++];
      }
    }
    EXPECT_EQ(k, angles.size());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(f1 < f2 ? f1 : f2), std::bit_cast<std::uint32_t>(result));
  }
}

TEST(DollarOneScore, OneAtZeroDistanceAndTheNoMatchValueAtTheLargestFloat) {
  EXPECT_EQ(DollarOneRecognizer::ScoreOf(0.0f, 250.0f), 1.0f);
  EXPECT_NEAR(DollarOneRecognizer::ScoreOf(0.2f * 176.7767f, 250.0f), 0.8f, 1e-6f);
  EXPECT_LT(DollarOneRecognizer::ScoreOf(400.0f, 250.0f), -1.0f);  // not clamped at 0
  EXPECT_EQ(kNoMatch, -0x1.72ba42p+120f);
  EXPECT_NEAR(kNoMatch / -1.9249277e36f, 1.0f, 1e-7f);
}

TEST(DollarOneRecognition, FindsItsOwnDrawingJustBelowAPerfectScore) {
  Dice dice(2);
  const PointList circle = Drawn("circle", dice);
  const std::vector<GestureTemplate> templates = {
      {"zigzag", Drawn("zigzag", dice)}, {"circle", circle}, {"check", Drawn("check", dice)}};
  const RecognitionResult result = Recognize(circle, templates);
  EXPECT_EQ(result.Name, "circle");
  EXPECT_LT(result.Value, 1.0f);  // no angle tried is exactly zero
  EXPECT_GT(result.Value, 0.99f);
}

TEST(DollarOneRecognition, AnotherDrawingOfTheSameGlyphWins) {
  Dice dice(3);
  for (const auto& glyph : gesture_samples::Glyphs()) {
    std::vector<GestureTemplate> templates;
    for (const auto& other : gesture_samples::Glyphs())
      templates.emplace_back(other.name, gesture_samples::Draw(other, dice));
    EXPECT_EQ(Recognize(gesture_samples::Draw(glyph, dice), templates).Name, glyph.name);
  }
}

TEST(DollarOneRecognition, TheEarlierOfTwoEqualTemplatesIsNamed) {
  Dice dice(4);
  const PointList zigzag = Drawn("zigzag", dice);
  EXPECT_EQ(Recognize(Drawn("zigzag", dice), {{"first", zigzag}, {"second", PointList(zigzag)}}).Name, "first");
}

TEST(DollarOneRecognition, NoTemplateTakingPartGivesNoNameAndTheNoMatchScore) {
  Dice dice(5);
  const PointList circle = Drawn("circle", dice);
  const std::vector<GestureTemplate> templates = {{"circle", circle}};
  struct Case {
    const char* what;
    PointList drawing;
    std::vector<GestureTemplate> templates;
    int n;
  };
  const std::vector<Case> cases = {
      {"no templates", circle, {}, 64},
      // Flat after rotation: the height of 0 turns every coordinate into infinity or NaN.
      {"collinear drawing", {{0, 0, 0}, {10, 10, 0}, {20, 20, 0}, {35, 35, 0}}, templates, 64},
      {"a finger held still", PointList(30, DollarPoint(5, 5, 0)), templates, 64},
      // Templates always come out at 64 points; a drawing at 32 meets none of them.
      {"drawing count other than 64", circle, templates, 32},
  };
  for (const Case& c : cases) {
    const RecognitionResult result = Recognize(c.drawing, c.templates, c.n);
    EXPECT_FALSE(result.Name.has_value()) << c.what;
    EXPECT_EQ(result.Value, kNoMatch) << c.what;
  }
}

TEST(DollarOneRecognition, NothingToResampleGivesNoResult) {
  DollarOneRecognizer recognizer;
  const std::vector<GestureTemplate> templates = {{"dot", PointList{{1, 1, 0}}}};
  EXPECT_FALSE(recognizer.DoRecognition({}, 64, templates));
  EXPECT_FALSE(recognizer.DoRecognitionLiteral({}, 64, templates));
  const std::vector<GestureTemplate> withEmpty = {{"dot", PointList{{1, 1, 0}}}, {"empty", PointList{}}};
  EXPECT_FALSE(recognizer.DoRecognition({{1, 1, 0}, {2, 3, 0}}, 64, withEmpty));
  EXPECT_FALSE(recognizer.DoRecognitionLiteral({{1, 1, 0}, {2, 3, 0}}, 64, withEmpty));
}

// Resampling overshoots to n + 1 points for many real drawings; taken literally, the count
// rule would then pass over every template that came out at the other count.
TEST(DollarOneRecognition, DrawingAndTemplateOfDifferentResampledCountsAreCompared) {
  Dice dice(6);
  const DollarOneRecognizer recognizer;
  PointList longDrawing, shortTemplate;
  for (int i = 0; i < 500 && (longDrawing.empty() || shortTemplate.empty()); ++i) {
    const PointList p = Drawn("triangle", dice);
    const std::size_t size = recognizer.Normalize(p, 64, Step::TRANSLATED).size();
    if (size == 65 && longDrawing.empty()) longDrawing = p;
    if (size == 64 && shortTemplate.empty()) shortTemplate = p;
  }
  ASSERT_FALSE(longDrawing.empty());
  ASSERT_FALSE(shortTemplate.empty());
  const RecognitionResult forward = Recognize(longDrawing, {{"triangle", shortTemplate}});
  EXPECT_EQ(forward.Name, "triangle");
  EXPECT_GT(forward.Value, 0.7f);
  const RecognitionResult backward = Recognize(shortTemplate, {{"triangle", longDrawing}});
  EXPECT_EQ(backward.Name, "triangle");
}

}  // namespace
