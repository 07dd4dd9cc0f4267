// Scribbles for the quality benchmark: every kind comes up, and each is a stroke the hand
// can draw inside the canvas.
#include "spellstride/bot/Scribble.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <set>

namespace {

TEST(Scribble, EveryKindComesUpAndStaysNearTheBox) {
  std::mt19937 rng(5);
  std::set<std::string> kinds;
  for (int i = 0; i < 200; ++i) {
    const bot::GlyphPath scribble = bot::randomScribble(rng);
    kinds.insert(scribble.name);
    ASSERT_GE(scribble.outline.size(), 5u) << scribble.name;
    for (const glm::vec2 p : scribble.outline) {
      // Curves may bulge a little past the corners they pass through; the canvas has room.
      EXPECT_LE(glm::max(std::abs(p.x), std::abs(p.y)), 1.5f) << scribble.name;
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"doodle", "loops", "swipe", "zigzag"}));
}

}  // namespace
