// Fuzzes both recognisers on arbitrary point arrays: any floats (NaN and infinities too), any
// stroke indices, any point count n, templates of any size. The fast path and the literal path
// are documented to agree bit for bit, at every lane width the machine runs, so a
// disagreement is reported like a crash. The game's shape check reads the same arrays.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/PointCloudMatcher.h"
#include "spellstride/gesture/ShapeAgreement.h"

namespace {

PointList takePoints(FuzzedDataProvider& in) {
  PointList points(in.ConsumeIntegralInRange<std::size_t>(0, 96));
  for (DollarPoint& p : points) {
    p.Point.x = in.ConsumeFloatingPoint<float>();
    p.Point.y = in.ConsumeFloatingPoint<float>();
    p.StrokeIndex = in.ConsumeIntegralInRange<std::int32_t>(-2, 4);
  }
  return points;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same(const std::optional<RecognitionResult>& a, const std::optional<RecognitionResult>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->Name == b->Name && sameBits(a->Value, b->Value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const bool dollarP = in.ConsumeBool();
  const auto n = in.ConsumeIntegralInRange<std::int32_t>(-2, 300);
  const auto step = static_cast<Step>(in.ConsumeIntegralInRange<std::int32_t>(0, 4));
  // Up to twelve $1 templates: a group of eight lanes and one of four.
  std::vector<GestureTemplate> templates(in.ConsumeIntegralInRange<std::size_t>(0, dollarP ? 4 : 12));
  for (std::size_t i = 0; i < templates.size(); ++i)
    templates[i] = GestureTemplate(i % 2 ? "Frost" : "Fireball", takePoints(in));
  const PointList drawing = takePoints(in);

  if (dollarP) {
    DollarPRecognizer recognizer([](std::string_view) {});
    (void)recognizer.Normalize(drawing, n, step);
    const auto literal = recognizer.DoRecognitionLiteral(drawing, n, templates);
    for (const LaneWidth width : SupportedLaneWidths()) {
      recognizer.SetLaneWidth(width);
      if (!same(recognizer.DoRecognition(drawing, n, templates), literal)) __builtin_trap();
    }
    // The matcher's bounds, which only prune, must never exceed the literal distance.
    if (n >= 1 && !drawing.empty() && !templates.empty() && !templates[0].Points->empty()) {
      const PointList candidate = recognizer.Normalize(drawing, n, Step::TRANSLATED);
      const PointList other = recognizer.Normalize(*templates[0].Points, n, Step::TRANSLATED);
      const auto count = static_cast<std::size_t>(n);
      if (candidate.size() >= count && other.size() >= count) {
        const float exact = recognizer.GreedyCloudMatch(candidate, other, n);
        for (const LaneWidth width : SupportedLaneWidths())
          if (!(PointCloudMatcher(candidate, n, width).Bound(other, 0) <= exact)) __builtin_trap();
      }
    }
  } else {
    DollarOneRecognizer recognizer;
    (void)recognizer.Normalize(drawing, n, step);
    const auto literal = recognizer.DoRecognitionLiteral(drawing, n, templates);
    for (const LaneWidth width : SupportedLaneWidths()) {
      recognizer.SetLaneWidth(width);
      if (!same(recognizer.DoRecognition(drawing, n, templates), literal)) __builtin_trap();
    }
    // It only keeps templates: an empty drawing keeps all, so recognition still ends it.
    ShapeAgreement shapes;
    const auto agreeing = shapes.AgreeingTemplates(drawing, templates);
    if (agreeing.size() > templates.size() || (drawing.empty() && agreeing.size() != templates.size()))
      __builtin_trap();
  }
  return 0;
}
