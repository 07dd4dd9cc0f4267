// `glyph record` on the real drawing surface: one template per sample of every way each glyph
// may be drawn, each starting where its way starts and running its way round.
#include "app/glyph_record.h"

#include "engine/storage/file_store.h"
#include "spellstride/bot/GlyphPath.h"
#include "spellstride/bot/PersonHand.h"
#include "spellstride/gesture/GesturesDataFields.h"

#include "../support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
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

  // The bot's own hand first, then each of people's recorded hands, every way each time.
  std::size_t next = 0;
  const auto expectEveryWay = [&](const std::string& hand, std::size_t perWay, float startNear) {
    for (const auto& glyph : bot::glyphShapes()) {
      for (const auto variant : bot::glyphVariants(glyph)) {
        for (std::size_t s = 0; s < perWay; ++s) {
          const std::string label = glyph.name + " " + bot::describe(glyph, variant) + " by " + hand;
          ASSERT_LT(next, templates.size()) << label << " was not recorded";
          const auto& recorded = templates[next++];
          EXPECT_EQ(recorded.Name, glyph.name) << label;
          const auto drawn = bot::drawnAs(glyph, variant).outline;
          const auto points = onOutline(*recorded.Points, glyph);
          EXPECT_LT(glm::distance(points.front(), drawn.front()), startNear) << label;
          if (!glyph.starts.empty()) {
            EXPECT_EQ(bot::runsAnticlockwise(points), bot::runsAnticlockwise(drawn)) << label;
          }
        }
      }
    }
  };
  expectEveryWay("the bot", 1, 0.3f);
  // People's shapes are stretched and bent, so their starts land less near the outline's.
  expectEveryWay("people's hands", bot::recordedHands().size(), 0.6f);
  EXPECT_EQ(next, templates.size());
}

// A file the readers would refuse is not written, and nothing is written where no --out names
// a file: the default used to be the shipped templates.
TEST(GlyphRecord, WritesOnlyAFileThatCanBeReadWhereItIsTold) {
  const test_support::TempDir dir;
  const std::string file = (dir / "GesturesData.json").string();
  std::ostringstream out, err;
  EXPECT_EQ(runGlyphRecord({"--samples", "1", "--out", file}, out, err, 1000), 1);
  EXPECT_NE(err.str().find("more than the 1000 a template file may hold; nothing was written"), std::string::npos)
      << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_TRUE(dir.names().empty());

  const std::filesystem::path shipped = dir / "assets" / "Resources" / "GesturesData.json";
  std::filesystem::create_directories(shipped.parent_path());
  std::ofstream(shipped) << "shipped";
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--samples", "1"}, {"--out", ""}}) {
    err.str("");
    EXPECT_EQ(runGlyphRecord(args, out, err), 2);
    EXPECT_NE(err.str().find("glyph record: --out FILE is needed"), std::string::npos) << err.str();
  }
  std::filesystem::current_path(was);
  EXPECT_EQ(engine::readTextFile(shipped), "shipped");
}

}  // namespace
