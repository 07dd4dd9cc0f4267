// Recognition quality of the shipped glyphs: drawings from the bot's hand (varied size,
// speed, slant and wobble) in every direction and from every start, and scribbles that are
// no glyph, against assets/Resources/GesturesData.json as the game runs it; and what one
// recognition against those templates costs.
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/bot/Scribble.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>

namespace {

constexpr float kThreshold = 0.8f;  // the in-game recogniser's default
constexpr int kDrawingsPerVariant = 1000;
constexpr int kScribbles = 10000;
constexpr float kFrame = 1.0f / 60.0f;
const std::string kNoMatch = "(no match)";

std::vector<GestureTemplate> shippedTemplates() {
  std::ifstream in(std::string(SPELLSTRIDE_ASSETS_DIR) + "/Resources/GesturesData.json");
  auto fields = ReadGesturesDataDocument(nlohmann::json::parse(in, nullptr, false));
  return fields ? fields.Value->RawTemplates : std::vector<GestureTemplate>{};
}

// The glyph drawn once by a fully varied hand, as the surface would record it.
PointList handDrawn(const bot::GlyphPath& drawn, std::mt19937& rng) {
  const auto style = bot::randomStyle({540, 960}, 600, 1.0f, rng);
  PointList points;
  for (const auto& p : bot::strokeFrames(drawn, style, kFrame, rng)) points.emplace_back(p.x, p.y, 0);
  return points;
}

// What the game would make of a drawing: a spell name, or kNoMatch below the threshold.
class Judge {
 public:
  explicit Judge(std::vector<GestureTemplate> templates) : templates_(std::move(templates)) {}

  std::string operator()(const bot::GlyphPath& drawn, std::mt19937& rng) {
    const auto result = recognizer_.DoRecognition(handDrawn(drawn, rng), 64, templates_);
    return result && result->Name && kThreshold <= result->Value ? *result->Name : kNoMatch;
  }

 private:
  std::vector<GestureTemplate> templates_;
  DollarOneRecognizer recognizer_;
};

using Counts = std::map<std::string, int>;

struct Quality {
  std::map<std::string, Counts> confusion;               // drawn glyph -> recognised -> drawings
  std::vector<std::pair<std::string, double>> variants;  // "glyph, variant" -> % right
  std::map<std::string, Counts> scribbles;               // kind -> recognised -> drawings
  int wrongAccepted = 0;
  int scribblesAccepted = 0;
};

Quality measure(Judge& judge) {
  Quality q;
  std::mt19937 rng(2024);
  for (const auto& glyph : bot::glyphShapes()) {
    for (const auto variant : bot::glyphVariants(glyph)) {
      const bot::GlyphPath drawn = bot::drawnAs(glyph, variant);
      int right = 0;
      for (int i = 0; i < kDrawingsPerVariant; ++i) {
        const std::string seen = judge(drawn, rng);
        ++q.confusion[glyph.name][seen];
        right += seen == glyph.name;
        q.wrongAccepted += seen != glyph.name && seen != kNoMatch;
      }
      q.variants.emplace_back(glyph.name + ", " + bot::describe(glyph, variant), 100.0 * right / kDrawingsPerVariant);
    }
  }
  std::mt19937 scribbleRng(99);
  for (int i = 0; i < kScribbles; ++i) {
    const bot::GlyphPath scribble = bot::randomScribble(scribbleRng);
    const std::string seen = judge(scribble, scribbleRng);
    ++q.scribbles[scribble.name][seen];
    q.scribblesAccepted += seen != kNoMatch;
  }
  return q;
}

void printCounts(const char* title, const std::map<std::string, Counts>& table) {
  std::cout << title << "\n";
  for (const auto& [row, counts] : table) {
    std::cout << "  " << row << ":";
    for (const auto& [seen, count] : counts) std::cout << " " << seen << "=" << count;
    std::cout << "\n";
  }
}

void report(const Quality& q) {
  std::cout << std::fixed << std::setprecision(1);
  printCounts("confusion (rows drawn, columns recognised at score >= 0.8):", q.confusion);
  std::cout << "accepted as the right spell, per variant:\n";
  for (const auto& [name, percent] : q.variants) std::cout << "  " << name << ": " << percent << " %\n";
  printCounts("scribbles (rows kind, columns recognised):", q.scribbles);
}

void GlyphQuality(benchmark::State& state) {
  const auto templates = shippedTemplates();
  if (templates.empty()) {
    state.SkipWithError("no shipped templates");
    return;
  }
  Judge judge(templates);
  Quality q;
  for (auto _ : state) q = measure(judge);
  report(q);
  const auto worst = std::min_element(q.variants.begin(), q.variants.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
  state.counters["templates"] = static_cast<double>(templates.size());
  state.counters["worst_variant_percent"] = worst->second;
  state.counters["wrong_accepted"] = q.wrongAccepted;
  state.counters["scribbles_accepted_percent"] = 100.0 * q.scribblesAccepted / kScribbles;
}
BENCHMARK(GlyphQuality)->Iterations(1)->Unit(benchmark::kMillisecond);

// One drawing recognised as the game does it, in the steady state of a scene (each template's
// normalisation already cached), taking every variant of every glyph in turn.
void RecognizeOneDrawing(benchmark::State& state) {
  const auto templates = shippedTemplates();
  std::vector<PointList> drawings;
  std::mt19937 rng(7);
  for (const auto& glyph : bot::glyphShapes())
    for (const auto variant : bot::glyphVariants(glyph))
      drawings.push_back(handDrawn(bot::drawnAs(glyph, variant), rng));
  DollarOneRecognizer recognizer;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(recognizer.DoRecognition(drawings[next], 64, templates));
    next = (next + 1) % drawings.size();
  }
  state.counters["templates"] = static_cast<double>(templates.size());
}
BENCHMARK(RecognizeOneDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
