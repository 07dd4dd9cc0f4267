// The bot's hand: one position per frame, repeatable from a seed, staying on the glyph; and
// the ways a person may draw each glyph.
#include "spellstride/bot/GlyphPath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <set>

namespace {

// The outline's segments without their direction or order.
std::multiset<std::array<float, 4>> segments(const std::vector<glm::vec2>& outline) {
  // A multiset, so a segment drawn twice has to appear twice in both outlines. The coordinates are
  // compared exactly, which suits outlines that reorder the same points and do not compute new
  // ones.
  std::multiset<std::array<float, 4>> out;
  for (std::size_t i = 1; i < outline.size(); ++i) {
    std::array<float, 4> s{outline[i - 1].x, outline[i - 1].y, outline[i].x, outline[i].y};
    const std::array<float, 4> flipped{s[2], s[3], s[0], s[1]};
    // Keeps the lexicographically smaller of the two directions, so (1,0) to (0,0) and (0,0) to
    // (1,0) are both stored as {0, 0, 1, 0}.
    out.insert(std::min(s, flipped));
  }
  return out;
}

TEST(GlyphPath, OnePositionPerFrameFromTheFirstPointToTheLast) {
  const bot::GlyphPath* z = bot::findGlyph("Lightning");
  ASSERT_NE(z, nullptr);
  bot::HandStyle style;
  style.centre = {500, 400};
  style.size = 200;
  std::mt19937 rng(1);
  const auto frames = bot::strokeFrames(*z, style, 1.0f / 60.0f, rng);
  ASSERT_EQ(frames.size(), 60u);
  EXPECT_EQ(frames.front(), glm::vec2(410, 500));  // (-0.9, 1) of a 200-pixel box
  // The box is 200 wide, so a unit is 100 pixels: (0.9, -1) lands at 500 + 90 and 400 - 100.
  EXPECT_EQ(frames.back(), glm::vec2(590, 300));
  EXPECT_LT(glm::distance(frames[30], glm::vec2(500, 400)), 10.0f);  // the middle of the diagonal is halfway
}

TEST(GlyphPath, TheSameSeedDrawsTheSameGlyph) {
  const auto& shapes = bot::glyphShapes();
  for (const auto& glyph : shapes) {
    // Two generators with one seed, each used first for the style and then for the stroke. The
    // stroke depends on how many numbers the style drew, so both sides must make the same calls in
    // the same order.
    std::mt19937 a(42), b(42);
    const auto styleA = bot::randomStyle({300, 300}, 250, 1.0f, a);
    const auto styleB = bot::randomStyle({300, 300}, 250, 1.0f, b);
    EXPECT_EQ(bot::strokeFrames(glyph, styleA, 1.0f / 60.0f, a), bot::strokeFrames(glyph, styleB, 1.0f / 60.0f, b))
        << glyph.name;
  }
  EXPECT_EQ(bot::findGlyph("NoSuchGlyph"), nullptr);
}

TEST(GlyphPath, WobbleStaysWithinItsReach) {
  // The centre is left at its default, and the bounds below are measured from the origin.
  bot::HandStyle style;
  style.size = 200;
  style.wobble = 8;
  std::mt19937 rng(3);
  const auto frames = bot::strokeFrames(*bot::findGlyph("Lightning"), style, 1.0f / 60.0f, rng);
  for (const auto& p : frames) {
    // Half the box plus one and a half times the wobble: 100 + 12 = 112 pixels.
    EXPECT_LE(std::abs(p.x), 100 + 8 * 1.5f);
    EXPECT_LE(std::abs(p.y), 100 + 8 * 1.5f);
  }
}

TEST(GlyphVariants, ClosedGlyphsFromEveryStartBothWaysOpenOnesFromEitherEnd) {
  // A closed glyph has two directions for each start, so Frost with 3 starts has 6 variants and
  // Fireball with 8 has 16. An open one has just its two ends. Changing a glyph's starts changes
  // its count here.
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"Fireball", 16}, {"Frost", 6}, {"Lightning", 2}, {"Arcane", 10}, {"Shield", 2}};
  for (const auto& [name, count] : expected) {
    const bot::GlyphPath& glyph = *bot::findGlyph(name);
    const auto variants = bot::glyphVariants(glyph);
    EXPECT_EQ(variants.size(), count) << name;
    EXPECT_EQ(variants.front(), bot::GlyphVariant{}) << name;
    std::set<std::string> labels;
    for (const auto v : variants) labels.insert(bot::describe(glyph, v));
    EXPECT_EQ(labels.size(), count) << name << ": two variants are described alike";
  }
}

TEST(GlyphVariants, EachTracesTheSameShapeFromItsOwnStart) {
  for (const auto& glyph : bot::glyphShapes()) {
    for (const auto v : bot::glyphVariants(glyph)) {
      const auto drawn = bot::drawnAs(glyph, v).outline;
      const std::string label = glyph.name + " " + bot::describe(glyph, v);
      EXPECT_EQ(segments(drawn), segments(glyph.outline)) << label;
      // No listed starts means an open glyph, where only the direction decides which end comes
      // first.
      if (glyph.starts.empty()) {
        EXPECT_EQ(drawn.front(), v.reversed ? glyph.outline.back() : glyph.outline.front()) << label;
      } else {
        // v.start is an index into starts, which in turn holds indices into the outline; it is not
        // itself a position in the outline.
        EXPECT_EQ(drawn.front(), glyph.outline[glyph.starts[v.start]]) << label;
        EXPECT_EQ(drawn.back(), drawn.front()) << label << " does not close";
      }
    }
  }
  const bot::GlyphPath& triangle = *bot::findGlyph("Frost");
  EXPECT_EQ(bot::describe(triangle, {0, false}), "from top, anticlockwise");
  EXPECT_EQ(bot::describe(triangle, {2, true}), "from bottom right, clockwise");
}

TEST(GlyphVariants, TheHandPicksEveryWayInTurnByChance) {
  for (const auto& glyph : bot::glyphShapes()) {
    const auto variants = bot::glyphVariants(glyph);
    std::set<std::size_t> seen;
    std::mt19937 rng(9);
    // Forty draws for each variant, 640 for Fireball. If the ways are equally likely, the chance
    // of missing a given one is about e^-40, and the fixed seed makes the result repeatable.
    for (int i = 0; i < 40 * static_cast<int>(variants.size()); ++i) {
      const auto drawn = bot::drawnAnyWay(glyph, rng).outline;
      // drawnAnyWay does not say which variant it took, so the choice is recovered by comparing
      // outlines.
      for (std::size_t v = 0; v < variants.size(); ++v)
        if (bot::drawnAs(glyph, variants[v]).outline == drawn) seen.insert(v);
    }
    EXPECT_EQ(seen.size(), variants.size()) << glyph.name;
  }
}

}  // namespace
