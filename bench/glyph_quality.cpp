// Recognition quality of the shipped glyphs: drawings from the bot's hand (varied size,
// speed, slant and wobble) against assets/Resources/GesturesData.json, as the game runs it.
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <map>

namespace {

constexpr float kThreshold = 0.8f;  // the in-game recogniser's default
constexpr int kDrawingsPerGlyph = 1000;

std::vector<GestureTemplate> shippedTemplates() {
  std::ifstream in(std::string(SPELLSTRIDE_ASSETS_DIR) + "/Resources/GesturesData.json");
  auto fields = ReadGesturesDataDocument(nlohmann::json::parse(in, nullptr, false));
  return fields ? fields.Value->RawTemplates : std::vector<GestureTemplate>{};
}

void GlyphQuality(benchmark::State& state) {
  const auto templates = shippedTemplates();
  if (templates.empty()) {
    state.SkipWithError("no shipped templates");
    return;
  }
  DollarOneRecognizer recognizer;
  std::map<std::string, std::map<std::string, int>> confusion;
  int correct = 0, wrongAccepted = 0, total = 0;
  for (auto _ : state) {
    std::mt19937 rng(2024);
    confusion.clear();
    correct = wrongAccepted = total = 0;
    for (const auto& glyph : bot::glyphShapes()) {
      for (int i = 0; i < kDrawingsPerGlyph; ++i) {
        const auto style = bot::randomStyle({540, 960}, 600, 1.0f, rng);
        PointList points;
        for (const auto& p : bot::strokeFrames(glyph, style, 1.0f / 60.0f, rng)) points.emplace_back(p.x, p.y, 0);
        const auto result = recognizer.DoRecognition(points, 64, templates);
        const bool accepted = result && result->Name && kThreshold <= result->Value;
        const std::string seen = accepted ? *result->Name : "(no match)";
        ++confusion[glyph.name][seen];
        ++total;
        if (seen == glyph.name) ++correct;
        if (accepted && seen != glyph.name) ++wrongAccepted;
      }
    }
  }
  state.counters["accuracy_percent"] = 100.0 * correct / total;
  state.counters["wrong_accepted"] = wrongAccepted;
  std::cout << "confusion (rows drawn, columns recognised at score >= " << kThreshold << "):\n";
  for (const auto& [drawn, row] : confusion) {
    std::cout << "  " << drawn << ":";
    for (const auto& [seen, count] : row) std::cout << " " << seen << "=" << count;
    std::cout << "\n";
  }
}
BENCHMARK(GlyphQuality)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
