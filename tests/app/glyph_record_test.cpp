// `glyph record` on the real drawing surface: one template per sample of every way each glyph
// may be drawn, each starting where its way starts and running its way round.
#include "app/glyph_record.h"

#include "engine/storage/file_store.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include "../support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <sstream>

namespace {

struct Box {
  glm::vec2 lo{1e9f}, hi{-1e9f};
  void add(glm::vec2 p) { lo = glm::min(lo, p), hi = glm::max(hi, p); }
};

// The recorded canvas pixels laid over the glyph's own unit-box outline by their boxes.
std::vector<glm::vec2> onOutline(const PointList& recorded, const bot::GlyphPath& glyph) {
  std::vector<glm::vec2> pixels;
  for (const auto& p : recorded) pixels.emplace_back(p.Point.x, p.Point.y);
  Box from, to;
  for (const auto p : pixels) from.add(p);
  for (const auto p : glyph.outline) to.add(p);
  for (auto& p : pixels) p = to.lo + (p - from.lo) / (from.hi - from.lo) * (to.hi - to.lo);
  return pixels;
}

TEST(GlyphRecord, EveryWayOfEveryGlyphStartsAtItsStartAndRunsItsWay) {
  const test_support::TempDir dir;
  const std::string file = (dir / "GesturesData.json").string();
  std::ostringstream out, err;
  ASSERT_EQ(runGlyphRecord({"--samples", "1", "--seed", "3", "--out", file}, out, err), 0) << err.str();
  const auto read = ReadGesturesDataDocument(nlohmann::json::parse(engine::readTextFile(file)));
  ASSERT_TRUE(read) << read.Error;
  const auto& templates = read.Value->RawTemplates;
  ASSERT_EQ(templates.size(), read.Value->ProceedTemplates.size());

  std::size_t next = 0;
  for (const auto& glyph : bot::glyphShapes()) {
    for (const auto variant : bot::glyphVariants(glyph)) {
      const std::string label = glyph.name + " " + bot::describe(glyph, variant);
      ASSERT_LT(next, templates.size()) << label << " was not recorded";
      const auto& recorded = templates[next++];
      EXPECT_EQ(recorded.Name, glyph.name) << label;
      const auto drawn = bot::drawnAs(glyph, variant).outline;
      const auto points = onOutline(*recorded.Points, glyph);
      EXPECT_LT(glm::distance(points.front(), drawn.front()), 0.3f) << label;
      if (!glyph.starts.empty()) {
        EXPECT_EQ(bot::runsAnticlockwise(points), bot::runsAnticlockwise(drawn)) << label;
      }
    }
  }
  EXPECT_EQ(next, templates.size());
}

}  // namespace
