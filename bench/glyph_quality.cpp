// Recognition quality of the shipped glyphs: every glyph drawn in every way (start and
// direction) by several people's hands, and shapes that are no glyph, against
// assets/Resources/GesturesData.json as the game reads them; and what one recognition costs.
// Two sets of seeds: the tuning set, which the recogniser's settings were chosen on, and the
// held-out set, the one reported. With SPELLSTRIDE_BASE_TEMPLATES naming a template file, a
// "before" column reads the same drawings with those templates and the plain threshold.
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/bot/PersonHand.h"
#include "spellstride/bot/Scribble.h"
#include "spellstride/gesture/DollarOneRecognizer.h"
#include "spellstride/gesture/GesturesDataFields.h"
#include "spellstride/gesture/ShapeAgreement.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

namespace {

constexpr float kThreshold = 0.8f;     // the in-game recogniser's default
constexpr int kDrawingsPerCell = 200;  // per glyph, way and hand
constexpr int kScribblesPerHand = 1000;
constexpr std::uint32_t kTuningSeed = 1;
constexpr std::uint32_t kHeldOutSeed = 2;
const std::string kNoMatch = "(no match)";

std::vector<GestureTemplate> templatesFrom(const std::string& path) {
  std::ifstream in(path);
  auto fields = ReadGesturesDataDocument(nlohmann::json::parse(in, nullptr, false));
  return fields ? fields.Value->RawTemplates : std::vector<GestureTemplate>{};
}

std::vector<GestureTemplate> shippedTemplates() {
  return templatesFrom(std::string(SPELLSTRIDE_ASSETS_DIR) + "/Resources/GesturesData.json");
}

PointList asDrawing(const std::vector<glm::vec2>& frames) {
  PointList points;
  for (const auto& p : frames) points.emplace_back(p.x, p.y, 0);
  return points;
}

// What the game would make of a drawing: a spell name, or kNoMatch below the threshold;
// as the game reads it now, or, without the shape check, as it did before.
class Judge {
 public:
  Judge(std::vector<GestureTemplate> templates, bool checkShapes)
      : templates_(std::move(templates)), checkShapes_(checkShapes) {}

  std::string operator()(const PointList& drawing) {
    const auto result = recognizer_.DoRecognition(
        drawing, 64, checkShapes_ ? shapes_.AgreeingTemplates(drawing, templates_) : templates_);
    return result && result->Name && kThreshold <= result->Value ? *result->Name : kNoMatch;
  }

 private:
  std::vector<GestureTemplate> templates_;
  bool checkShapes_;
  DollarOneRecognizer recognizer_;
  ShapeAgreement shapes_;
};

// How often a drawing was read as `wanted` (a glyph's rows) or as any spell (the no-glyph
// rows), and what else it was taken for.
struct Tally {
  int drawings = 0;
  int hits = 0;
  std::map<std::string, int> others;

  void add(const std::string& seen, const std::string& wanted) {
    ++drawings;
    const bool hit = wanted.empty() ? seen != kNoMatch : seen == wanted;
    hits += hit;
    if (!hit && seen != kNoMatch) ++others[seen];
    if (wanted.empty() && hit) ++others[seen];
  }
  double percent() const { return drawings ? 100.0 * hits / drawings : 0.0; }
};

// One row: a shape drawn one way, by each hand; before and after.
struct Row {
  std::string label;
  std::vector<Tally> before, after;  // per hand
};

struct Quality {
  std::vector<Row> glyphs, nonGlyphs;
};

class Measure {
 public:
  Measure(Judge* before, Judge& after, std::uint32_t seed) : before_(before), after_(after), rng_(seed) {}

  Row row(const std::string& label, const bot::GlyphPath& drawn, const std::string& wanted, int drawings) {
    Row r{label, {}, {}};
    for (const auto& hand : bot::personHands()) {
      Tally b, a;
      for (int i = 0; i < drawings; ++i) {
        const PointList drawing = asDrawing(bot::drawLikePerson(drawn, hand, rng_));
        a.add(after_(drawing), wanted);
        if (before_) b.add((*before_)(drawing), wanted);
      }
      r.before.push_back(b);
      r.after.push_back(a);
    }
    return r;
  }

  Row scribbles() {
    Row r{"scribbles (doodles, zigzags, swipes, curls)", {}, {}};
    for (const auto& hand : bot::personHands()) {
      Tally b, a;
      for (int i = 0; i < kScribblesPerHand; ++i) {
        const PointList drawing = asDrawing(bot::drawLikePerson(bot::randomScribble(rng_), hand, rng_));
        a.add(after_(drawing), "");
        if (before_) b.add((*before_)(drawing), "");
      }
      r.before.push_back(b);
      r.after.push_back(a);
    }
    return r;
  }

 private:
  Judge* before_;
  Judge& after_;
  std::mt19937 rng_;
};

Quality measure(Judge* before, Judge& after, std::uint32_t seed) {
  Measure m(before, after, seed);
  Quality q;
  for (const auto& glyph : bot::glyphShapes())
    for (const auto variant : bot::glyphVariants(glyph))
      q.glyphs.push_back(m.row(glyph.name + ", " + bot::describe(glyph, variant), bot::drawnAs(glyph, variant),
                               glyph.name, kDrawingsPerCell));
  for (const auto& shape : bot::nonGlyphShapes())
    for (const auto variant : bot::glyphVariants(shape))
      q.nonGlyphs.push_back(m.row(shape.name + ", " + bot::describe(shape, variant), bot::drawnAs(shape, variant), "",
                                  kDrawingsPerCell / 2));
  q.nonGlyphs.push_back(m.scribbles());
  return q;
}

std::string cell(const Tally& before, const Tally& after, bool withBefore) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(1);
  if (withBefore) out << before.percent() << " → ";
  out << after.percent();
  return out.str();
}

std::string takenFor(const std::vector<Tally>& tallies) {
  std::map<std::string, int> all;
  for (const auto& t : tallies)
    for (const auto& [name, count] : t.others) all[name] += count;
  std::string text;
  for (const auto& [name, count] : all) text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
  return text;
}

void printTable(const char* title, const std::vector<Row>& rows, bool withBefore) {
  std::cout << "\n" << title << "\n\n| drawn |";
  for (const auto& hand : bot::personHands()) std::cout << " " << hand.name << " |";
  std::cout << " taken for (after) |\n|---|";
  for (std::size_t h = 0; h < bot::personHands().size(); ++h) std::cout << "---|";
  std::cout << "---|\n";
  for (const auto& r : rows) {
    std::cout << "| " << r.label << " |";
    for (std::size_t h = 0; h < r.after.size(); ++h)
      std::cout << " " << cell(r.before[h], r.after[h], withBefore) << " |";
    std::cout << " " << takenFor(r.after) << " |\n";
  }
}

double worst(const std::vector<Row>& rows) {
  double least = 100;
  for (const auto& r : rows)
    for (const auto& t : r.after) least = std::min(least, t.percent());
  return least;
}

double overall(const std::vector<Row>& rows) {
  int hits = 0, drawings = 0;
  for (const auto& r : rows)
    for (const auto& t : r.after) hits += t.hits, drawings += t.drawings;
  return drawings ? 100.0 * hits / drawings : 0.0;
}

double highest(const std::vector<Row>& rows) {
  double most = 0;
  for (const auto& r : rows)
    for (const auto& t : r.after) most = std::max(most, t.percent());
  return most;
}

void GlyphQuality(benchmark::State& state) {
  const auto templates = shippedTemplates();
  if (templates.empty()) {
    state.SkipWithError("no shipped templates");
    return;
  }
  Judge after(templates, true);
  std::unique_ptr<Judge> before;
  if (const char* base = std::getenv("SPELLSTRIDE_BASE_TEMPLATES"))
    before = std::make_unique<Judge>(templatesFrom(base), false);
  const auto seed = static_cast<std::uint32_t>(state.range(0));
  Quality q;
  for (auto _ : state) q = measure(before.get(), after, seed);
  std::cout << "\n"
            << (seed == kHeldOutSeed ? "held-out" : "tuning") << " set, % cast as the drawn glyph"
            << (before ? " (before → after)" : "") << ":\n";
  printTable("Glyphs: % of drawings cast as the glyph drawn", q.glyphs, before != nullptr);
  printTable("No glyph: % of drawings cast as some spell", q.nonGlyphs, before != nullptr);
  state.counters["templates"] = static_cast<double>(templates.size());
  state.counters["worst_cell_percent"] = worst(q.glyphs);
  state.counters["glyphs_cast_percent"] = overall(q.glyphs);
  state.counters["non_glyphs_cast_percent"] = overall(q.nonGlyphs);
  state.counters["worst_non_glyph_percent"] = highest(q.nonGlyphs);
}
BENCHMARK(GlyphQuality)
    ->Arg(kHeldOutSeed)
    ->Arg(kTuningSeed)
    ->ArgName("seed")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One drawing recognised as the game does it, in the steady state of a scene (each template's
// normalisation and shape already cached), taking every way of every glyph in turn. With
// before:1, as before the shape check, against SPELLSTRIDE_BASE_TEMPLATES.
void RecognizeOneDrawing(benchmark::State& state) {
  const bool before = state.range(0) == 1;
  const char* base = std::getenv("SPELLSTRIDE_BASE_TEMPLATES");
  if (before && !base) {
    state.SkipWithError("SPELLSTRIDE_BASE_TEMPLATES names no template file");
    return;
  }
  const auto templates = before ? templatesFrom(base) : shippedTemplates();
  std::vector<PointList> drawings;
  std::mt19937 rng(7);
  for (const auto& glyph : bot::glyphShapes())
    for (const auto variant : bot::glyphVariants(glyph))
      drawings.push_back(asDrawing(bot::drawLikePerson(bot::drawnAs(glyph, variant), bot::personHands()[0], rng)));
  Judge game(templates, !before);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(game(drawings[next]));
    next = (next + 1) % drawings.size();
  }
  state.counters["templates"] = static_cast<double>(templates.size());
}
BENCHMARK(RecognizeOneDrawing)->Arg(0)->Arg(1)->ArgName("before")->Unit(benchmark::kMicrosecond);

}  // namespace
