// The cached, pruned recognition paths against the literal ones: same name and the same bits
// of the value on thousands of drawn and random gestures, and the same error lines.
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/PointCloudMatcher.h"

#include "gesture_samples.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using gesture_samples::Dice;

struct Candidate {
  std::string what;
  PointList points;
};

// Drawn glyphs (some of several strokes) and junk of every kind, in a fixed order.
std::vector<Candidate> Candidates(std::uint32_t seed, int count) {
  Dice dice(seed);
  const auto glyphs = gesture_samples::Glyphs();
  std::vector<Candidate> out;
  for (int i = 0; i < count; ++i) {
    if (dice.Chance(0.6)) {
      const auto& glyph = glyphs[static_cast<std::size_t>(dice.Below(static_cast<int>(glyphs.size())))];
      out.push_back({glyph.name, gesture_samples::Draw(glyph, dice)});
    } else {
      out.push_back({"junk", gesture_samples::Junk(dice)});
    }
  }
  return out;
}

// Two drawings of every glyph, then odd templates: a tap, a flat line, a finger held still,
// NaN and infinite points, near-limit coordinates, and exact copies (ties).
std::vector<GestureTemplate> Templates(std::uint32_t seed) {
  Dice dice(seed);
  std::vector<GestureTemplate> templates;
  for (const auto& glyph : gesture_samples::Glyphs())
    for (int k = 0; k < 2; ++k) templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  templates.emplace_back("tap", PointList{{10, 10, 0}});
  templates.emplace_back("flat", PointList{{0, 5, 0}, {50, 5, 0}, {90, 5, 0}});
  templates.emplace_back("still", PointList(20, DollarPoint(3, 3, 0)));
  templates.emplace_back("nan", PointList{{0, 0, 0}, {nan, 4, 0}, {9, 9, 0}, {20, 3, 0}});
  templates.emplace_back("huge", PointList{{-3e38f, 0, 0}, {3e38f, 1e38f, 0}, {0, 3e38f, 1}});
  templates.emplace_back("copy", templates[2].Points);
  for (int k = 0; k < 4; ++k) templates.emplace_back("junk", gesture_samples::Junk(dice));
  return templates;
}

std::string show(const std::optional<RecognitionResult>& r) {
  if (!r) return "no result";
  return r->Name.value_or("<none>") + " " + std::to_string(std::bit_cast<std::uint32_t>(r->Value));
}

void ExpectSame(const std::optional<RecognitionResult>& literal, const std::optional<RecognitionResult>& fast,
                const std::string& what) {
  ASSERT_EQ(show(literal), show(fast)) << what;
}

// The literal result is worked out once; every lane width the machine runs must give it.
TEST(FastPath, DollarOneMatchesTheLiteralPathBitForBitAtEveryLaneWidth) {
  const std::vector<GestureTemplate> templates = Templates(21);
  DollarOneRecognizer recognizer;
  int named = 0;
  const auto candidates = Candidates(22, 2500);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const int n = i % 10 == 9 ? 32 : 64;
    const auto literal = recognizer.DoRecognitionLiteral(candidates[i].points, n, templates);
    for (const LaneWidth width : SupportedLaneWidths()) {
      recognizer.SetLaneWidth(width);
      const auto fast = recognizer.DoRecognition(candidates[i].points, n, templates);
      ExpectSame(literal, fast, candidates[i].what + " #" + std::to_string(i) + " lanes " + std::to_string(int(width)));
    }
    named += literal && literal->Name == candidates[i].what;
  }
  // The comparison is worth something only if most drawn glyphs are recognised.
  EXPECT_GT(named, 1200);
}

// Groups of every size from 1 to 19 templates: whole groups, part-filled ones and the last
// template alone, at every width, with ties between copies falling across group boundaries.
TEST(FastPath, DollarOneGroupsOfEverySizeMatchTheLiteralPath) {
  std::vector<GestureTemplate> all = Templates(23);
  all.resize(2 * gesture_samples::Glyphs().size());
  all.insert(all.begin() + 9, all[2]);
  const auto candidates = Candidates(24, 40);
  DollarOneRecognizer recognizer;
  for (std::size_t size = 1; size <= 19; ++size) {
    const std::vector<GestureTemplate> templates(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(size));
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const auto literal = recognizer.DoRecognitionLiteral(candidates[i].points, 64, templates);
      for (const LaneWidth width : SupportedLaneWidths()) {
        recognizer.SetLaneWidth(width);
        ExpectSame(literal, recognizer.DoRecognition(candidates[i].points, 64, templates),
                   std::to_string(size) + " templates, #" + std::to_string(i) + " lanes " + std::to_string(int(width)));
      }
    }
  }
}

// Templates too short for n points (a tap, a finger held still) always win with a partial sum;
// the glyphs alone show that the comparison also covers real recognitions.
TEST(FastPath, DollarPMatchesTheLiteralPathBitForBitWithTheSameErrorLinesAtEveryLaneWidth) {
  const std::vector<GestureTemplate> everything = Templates(31);
  const std::vector<GestureTemplate> glyphsOnly(everything.begin(),
                                                everything.begin() + 2 * gesture_samples::Glyphs().size());
  std::vector<std::string> literalErrors, fastErrors;
  std::vector<std::string>* sink = nullptr;
  DollarPRecognizer recognizer([&](std::string_view line) { sink->emplace_back(line); });
  int named = 0, drawn = 0;
  const auto candidates = Candidates(32, 1200);
  constexpr int counts[] = {64, 32, 16, 9, 5, 2, 1};
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const int n = i % 3 == 0 ? 64 : counts[i % 7];
    const auto& templates = i % 2 == 0 ? glyphsOnly : everything;
    sink = &literalErrors;
    const auto literal = recognizer.DoRecognitionLiteral(candidates[i].points, n, templates);
    for (const LaneWidth width : SupportedLaneWidths()) {
      recognizer.SetLaneWidth(width);
      sink = &fastErrors;
      const auto fast = recognizer.DoRecognition(candidates[i].points, n, templates);
      const std::string what = candidates[i].what + " #" + std::to_string(i) + " n=" + std::to_string(n);
      ExpectSame(literal, fast, what + " lanes " + std::to_string(int(width)));
      ASSERT_EQ(literalErrors, fastErrors) << what;
      fastErrors.clear();
    }
    literalErrors.clear();
    if (n == 64 && i % 2 == 0 && candidates[i].what != "junk") {
      ++drawn;
      named += literal && literal->Name == candidates[i].what;
    }
  }
  EXPECT_GT(named, drawn * 3 / 4);
}

// The matcher's bounds add the same terms in another order and allow for the rounding; they
// must stay at or below the literal cloud distance even where nearly every greedy choice is
// a nearest point (a cloud against itself nudged), and where products fall below the normal
// range or sums near the largest float. Match with no limit is the literal value itself.
TEST(FastPath, DollarPBoundsNeverExceedTheLiteralCloudDistance) {
  Dice dice(51);
  const auto glyphs = gesture_samples::Glyphs();
  const DollarPRecognizer p;
  for (int i = 0; i < 300; ++i) {
    const int n = i % 3 == 0 ? 64 : i % 3 == 1 ? 9 : 150;
    PointList candidate = p.Normalize(gesture_samples::Draw(glyphs[i % glyphs.size()], dice), n, Step::TRANSLATED);
    PointList other =
        i % 2 ? p.Normalize(gesture_samples::Draw(glyphs[(i / 2) % glyphs.size()], dice), n, Step::TRANSLATED)
              : candidate;
    if (i % 2 == 0)
      for (DollarPoint& q : other) q.Point.x = std::nextafter(q.Point.x, 1.0f);
    const float scale = i % 5 == 0 ? 1e-38f : i % 5 == 1 ? 1e37f : 1.0f;
    for (PointList* cloud : {&candidate, &other})
      for (DollarPoint& q : *cloud) q.Point = {q.Point.x * scale, q.Point.y * scale};
    if (candidate.size() < static_cast<std::size_t>(n) || other.size() < static_cast<std::size_t>(n)) continue;
    const float literal = p.GreedyCloudMatch(candidate, other, n);
    for (const LaneWidth width : SupportedLaneWidths()) {
      PointCloudMatcher matcher(candidate, n, width);
      const float bound = matcher.Bound(other, 0);
      ASSERT_LE(bound, literal) << "#" << i << " lanes " << int(width);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(matcher.Match(other, 0, std::numeric_limits<float>::infinity(), false)),
                std::bit_cast<std::uint32_t>(literal))
          << "#" << i << " lanes " << int(width);
    }
  }
}

// Point arrays made and freed call after call: a new array at a freed one's address must not
// be given the old array's normalisation.
TEST(FastPath, FreshTemplatesAreNeverConfusedWithFreedOnes) {
  DollarOneRecognizer one;
  DollarPRecognizer p;
  Dice dice(41);
  const auto glyphs = gesture_samples::Glyphs();
  for (int i = 0; i < 300; ++i) {
    std::vector<GestureTemplate> templates;
    for (int k = 0; k < 3; ++k) {
      const auto& glyph = glyphs[static_cast<std::size_t>(dice.Below(static_cast<int>(glyphs.size())))];
      templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
    }
    const PointList drawing = gesture_samples::Draw(glyphs[static_cast<std::size_t>(i) % glyphs.size()], dice);
    ExpectSame(one.DoRecognitionLiteral(drawing, 64, templates), one.DoRecognition(drawing, 64, templates), "$1");
    ExpectSame(p.DoRecognitionLiteral(drawing, 16, templates), p.DoRecognition(drawing, 16, templates), "$P");
  }
}

}  // namespace
