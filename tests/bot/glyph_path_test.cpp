// The bot's hand: one position per frame, repeatable from a seed, staying on the glyph.
#include "spellstride/bot/GlyphPath.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

TEST(GlyphPath, OnePositionPerFrameFromTheFirstPointToTheLast) {
  const bot::GlyphPath* frost = bot::findGlyph("Frost");
  ASSERT_NE(frost, nullptr);
  bot::HandStyle style;
  style.centre = {500, 400};
  style.size = 200;
  std::mt19937 rng(1);
  const auto frames = bot::strokeFrames(*frost, style, 1.0f / 60.0f, rng);
  ASSERT_EQ(frames.size(), 60u);
  EXPECT_EQ(frames.front(), glm::vec2(420, 500));  // (-0.8, 1) of a 200-pixel box
  EXPECT_EQ(frames.back(), glm::vec2(580, 500));
  EXPECT_EQ(frames[30].y < 320, true);  // the bottom of the V is halfway
}

TEST(GlyphPath, TheSameSeedDrawsTheSameGlyph) {
  const auto& shapes = bot::glyphShapes();
  for (const auto& glyph : shapes) {
    std::mt19937 a(42), b(42);
    const auto styleA = bot::randomStyle({300, 300}, 250, 1.0f, a);
    const auto styleB = bot::randomStyle({300, 300}, 250, 1.0f, b);
    EXPECT_EQ(bot::strokeFrames(glyph, styleA, 1.0f / 60.0f, a), bot::strokeFrames(glyph, styleB, 1.0f / 60.0f, b))
        << glyph.name;
  }
  EXPECT_EQ(bot::findGlyph("NoSuchGlyph"), nullptr);
}

TEST(GlyphPath, WobbleStaysWithinItsReach) {
  bot::HandStyle style;
  style.size = 200;
  style.wobble = 8;
  std::mt19937 rng(3);
  const auto frames = bot::strokeFrames(*bot::findGlyph("Lightning"), style, 1.0f / 60.0f, rng);
  for (const auto& p : frames) {
    EXPECT_LE(std::abs(p.x), 100 + 8 * 1.5f);
    EXPECT_LE(std::abs(p.y), 100 + 8 * 1.5f);
  }
}

}  // namespace
