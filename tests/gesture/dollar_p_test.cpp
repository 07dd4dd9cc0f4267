// The $P recogniser: its normalisation, cloud distances, ties and the short-list error path.
#include "spellstride/gesture/DollarPRecognizer.h"

#include "gesture_samples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using gesture_samples::Dice;

// Runs the $P recogniser on generated glyph drawings and on tiny hand-made clouds. Whole
// recognitions mostly go through Recognize, which feeds one input to the literal and the fast
// path, so a single set of expectations covers both. Drawings come from a seeded Dice passed by
// reference: each draw advances it, so adding or moving a draw changes the later shapes in that
// test. The other tests call the normalisation and matching steps directly to pin edge values such
// as NaN, infinity and the largest float.
PointList Drawn(const std::string& name, Dice& dice) {
  for (const auto& glyph : gesture_samples::Glyphs())
    if (glyph.name == name) return gesture_samples::Draw(glyph, dice);
  // Non-fatal: an unknown name marks the test as failed, and the caller carries on with an empty
  // drawing.
  ADD_FAILURE() << name;
  return {};
}

// Both paths, with the error lines each writes; they must agree on all of it.
RecognitionResult Recognize(const PointList& drawing, const std::vector<GestureTemplate>& templates, int n = 64,
                            std::vector<std::string>* errors = nullptr) {
  std::vector<std::string> literalErrors, fastErrors;
  // The callback reads this pointer at each line it logs, so repointing it between the two runs
  // sorts the lines by path while one recogniser serves both.
  std::vector<std::string>* sink = &literalErrors;
  DollarPRecognizer recognizer([&](std::string_view line) { sink->emplace_back(line); });
  const auto literal = recognizer.DoRecognitionLiteral(drawing, n, templates);
  sink = &fastErrors;
  const auto fast = recognizer.DoRecognition(drawing, n, templates);
  EXPECT_EQ(literalErrors, fastErrors);
  if (errors) *errors = literalErrors;
  EXPECT_TRUE(literal && fast);
  // EXPECT_TRUE does not stop the function, so this return keeps an empty optional from being
  // dereferenced below.
  if (!literal || !fast) return {};
  EXPECT_EQ(literal->Name, fast->Name);
  // Comparing bits is stricter than ==: it tells 0.0 from -0.0, and it accepts two NaNs of the
  // same pattern.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(literal->Value), std::bit_cast<std::uint32_t>(fast->Value));
  return *literal;
}

TEST(DollarPNormalize, StagesKeepStrokesAndScaleUniformly) {
  const DollarPRecognizer recognizer;
  const PointList box = {{0, 0, 0}, {4, 0, 0}, {4, 2, 1}, {0, 2, 1}};
  EXPECT_EQ(recognizer.Normalize(box, 8, Step::RAW), box);
  EXPECT_EQ(recognizer.Normalize(box, 8, Step::ROTATED), (PointList{{0, 0, 0}}));  // no rotation stage
  // The box is 4 wide and 2 high. Both axes are divided by the larger side, so x spans 0 to 4/4 =
  // 1 and y only 0 to 2/4 = 0.5.
  const PointExtent scaled = Recognizer::GetExtent(DollarPRecognizer::Scale(box));
  EXPECT_EQ(scaled.MinX, 0.0f);
  EXPECT_EQ(scaled.MaxX, 1.0f);
  EXPECT_EQ(scaled.MinY, 0.0f);
  EXPECT_EQ(scaled.MaxY, 0.5f);
  const PointList translated = recognizer.Normalize(box, 8, Step::TRANSLATED);
  EXPECT_EQ(translated.front().StrokeIndex, 0);
  EXPECT_EQ(translated.back().StrokeIndex, 1);
  // One point: 0 / 0 on both axes.
  const PointList dot = DollarPRecognizer::Scale({{3, 3, 0}});
  EXPECT_TRUE(std::isnan(dot[0].Point.x) && std::isnan(dot[0].Point.y));
}

TEST(DollarPRecognition, SameCloudIsDistanceZeroAndAnotherDrawingOfTheGlyphWins) {
  Dice dice(11);
  const PointList spiral = Drawn("spiral", dice);
  std::vector<GestureTemplate> templates;
  for (const auto& glyph : gesture_samples::Glyphs())
    templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
  templates.emplace_back("mine", spiral);
  // The list also holds another drawing named spiral, so the exact copy has to beat a close rival
  // as well as the other glyphs.
  const RecognitionResult same = Recognize(spiral, templates);
  EXPECT_EQ(same.Name, "mine");
  EXPECT_EQ(same.Value, 0.0f);
  // Without the copy, one drawing per glyph is left, and a fresh drawing of each must find its own
  // name.
  templates.pop_back();
  for (const auto& glyph : gesture_samples::Glyphs())
    EXPECT_EQ(Recognize(gesture_samples::Draw(glyph, dice), templates).Name, glyph.name);
}

TEST(DollarPRecognition, TiesGoToTheEarlierTemplateAndNoTemplatesToInfinity) {
  Dice dice(12);
  const PointList check = Drawn("check", dice);
  // The second template is a separate array with equal points, so both distances are the same and
  // only the list order can decide.
  const RecognitionResult tie = Recognize(Drawn("check", dice), {{"first", check}, {"second", PointList(check)}});
  EXPECT_EQ(tie.Name, "first");
  const RecognitionResult none = Recognize(check, {});
  EXPECT_FALSE(none.Name.has_value());
  EXPECT_EQ(none.Value, std::numeric_limits<float>::infinity());
}

TEST(DollarPMatch, StartsEverySquareRootOfNPoints) {
  EXPECT_EQ(DollarPRecognizer::StartStep(64), 8);
  // The root of 63 is about 7.94 and is cut down to 7, not rounded to 8.
  EXPECT_EQ(DollarPRecognizer::StartStep(63), 7);
  EXPECT_EQ(DollarPRecognizer::StartStep(1), 1);
  const DollarPRecognizer recognizer;
  // With n = 0 there is no start to try, so the result is the largest float, not 0.
  EXPECT_EQ(recognizer.GreedyCloudMatch({{0, 0, 0}}, {{0, 0, 0}}, 0), Recognizer::MaxFloat);
}

TEST(DollarPMatch, NoDistanceBelowTheLargestFloatMarksSlotZero) {
  const DollarPRecognizer recognizer;
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  const PointList lost = {{nan, nan, 0}, {nan, nan, 0}};
  // Each step adds its weight times the largest float: 1 + 1/2 of it, which overflows.
  EXPECT_EQ(recognizer.CloudDistance(lost, lost, 2, 0), std::numeric_limits<float>::infinity());
  // An infinite distance is not below the largest float, so the minimum stays there.
  EXPECT_EQ(recognizer.GreedyCloudMatch(lost, lost, 2), Recognizer::MaxFloat);
}

// A template of a single tap normalises to one point: reading 64 of them runs out of range,
// the error is logged and the partial sum, here 0, wins over every complete match.
TEST(DollarPRecognition, TooShortATemplateLogsAndScoresItsPartialSum) {
  Dice dice(13);
  std::vector<std::string> errors;
  const RecognitionResult result =
      Recognize(Drawn("circle", dice), {{"circle", Drawn("circle", dice)}, {"tap", PointList{{5, 5, 0}}}}, 64, &errors);
  EXPECT_EQ(result.Name, "tap");
  EXPECT_EQ(result.Value, 0.0f);
  // Fatal on purpose, since front() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("out of range"), std::string::npos) << errors.front();
}

TEST(DollarPRecognition, NothingToResampleGivesNoResult) {
  DollarPRecognizer recognizer;
  // An empty drawing here and an empty template below both give an empty optional, unlike an empty
  // template list, which gives a nameless result at infinity.
  EXPECT_FALSE(recognizer.DoRecognition({}, 64, {{"dot", PointList{{1, 1, 0}}}}));
  EXPECT_FALSE(recognizer.DoRecognitionLiteral({{1, 1, 0}}, 64, {{"empty", PointList{}}}));
}

}  // namespace
