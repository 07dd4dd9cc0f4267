// $1 and $P recognition of one 64-point drawing against 5, 20 and 100 templates: the literal
// path (every template normalised anew) beside the cached, pruned path, whose results must
// be the same bits; $1's cached path at each lane width (1: a template at a time, as before).
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/DollarPRecognizer.h"
#include "spellstride/gesture/LaneWidth.h"

#include "../tests/gesture/gesture_samples.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <vector>

namespace {

// Drawings of the glyphs in turn, as many as asked for.
std::vector<GestureTemplate> Templates(int count) {
  gesture_samples::Dice dice(100);
  const auto glyphs = gesture_samples::Glyphs();
  std::vector<GestureTemplate> templates;
  for (int i = 0; i < count; ++i) {
    const auto& glyph = glyphs[static_cast<std::size_t>(i) % glyphs.size()];
    templates.emplace_back(glyph.name, gesture_samples::Draw(glyph, dice));
  }
  return templates;
}

// A drawn triangle of exactly 64 recorded points.
PointList Drawing() {
  gesture_samples::Dice dice(200);
  PointList drawn = Recognizer::ResamplePoints(gesture_samples::Draw(gesture_samples::Glyphs()[1], dice), 64);
  drawn.resize(64);
  return drawn;
}

bool Same(const std::optional<RecognitionResult>& a, const std::optional<RecognitionResult>& b) {
  return a && b && a->Name == b->Name &&
         std::bit_cast<std::uint32_t>(a->Value) == std::bit_cast<std::uint32_t>(b->Value);
}

template <class R>
void Run(benchmark::State& state, bool literal, R recognizer = R()) {
  const auto templates = Templates(static_cast<int>(state.range(0)));
  const PointList drawing = Drawing();
  if (!Same(recognizer.DoRecognitionLiteral(drawing, 64, templates),
            recognizer.DoRecognition(drawing, 64, templates))) {
    state.SkipWithError("the fast path disagrees with the literal path");
    return;
  }
  for (auto _ : state) {
    auto result = literal ? recognizer.DoRecognitionLiteral(drawing, 64, templates)
                          : recognizer.DoRecognition(drawing, 64, templates);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A new recogniser every call: the cost of the fast path before its cache holds anything.
template <class R>
void RunCold(benchmark::State& state) {
  const auto templates = Templates(static_cast<int>(state.range(0)));
  const PointList drawing = Drawing();
  for (auto _ : state) {
    R recognizer;
    auto result = recognizer.DoRecognition(drawing, 64, templates);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What every $1 path pays before any template: the drawing's own normalisation.
void DollarOneNormalize(benchmark::State& state) {
  const PointList drawing = Drawing();
  const DollarOneRecognizer recognizer;
  for (auto _ : state) {
    auto normalized = recognizer.Normalize(drawing, 64, Step::TRANSLATED);
    benchmark::DoNotOptimize(normalized);
  }
}

void DollarOneLiteral(benchmark::State& state) { Run<DollarOneRecognizer>(state, true); }
// range(1): the lane width, skipped where the machine does not run it.
template <class R>
void RunAtWidth(benchmark::State& state) {
  const auto width = static_cast<LaneWidth>(state.range(1));
  if (width > WidestLaneWidth()) return state.SkipWithError("this machine does not run that lane width");
  R recognizer;
  recognizer.SetLaneWidth(width);
  Run(state, false, recognizer);
}

void DollarOneFast(benchmark::State& state) { RunAtWidth<DollarOneRecognizer>(state); }
void DollarOneFastCold(benchmark::State& state) { RunCold<DollarOneRecognizer>(state); }
void DollarPLiteral(benchmark::State& state) { Run<DollarPRecognizer>(state, true); }
void DollarPFast(benchmark::State& state) { RunAtWidth<DollarPRecognizer>(state); }
void DollarPFastCold(benchmark::State& state) { RunCold<DollarPRecognizer>(state); }

BENCHMARK(DollarOneNormalize)->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarOneLiteral)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarOneFast)->ArgsProduct({{5, 20, 100}, {1, 4, 8, 16}})->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarOneFastCold)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarPLiteral)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarPFast)->ArgsProduct({{5, 20, 100}, {4, 8, 16}})->Unit(benchmark::kMicrosecond);
BENCHMARK(DollarPFastCold)->Arg(5)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
