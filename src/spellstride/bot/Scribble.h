// Strokes that are no glyph, as a player doodles or swipes across the canvas: what the
// recogniser ought to refuse.
#pragma once

#include "spellstride/bot/GlyphPath.h"

#include <random>

namespace bot {

// A random stroke in the unit box, drawn like a glyph with strokeFrames. Its name says what
// kind it is: "doodle" (a smooth curve through random points), "zigzag" (straight lines
// between them), "swipe" (an almost straight line across) or "loops" (a line of small curls).
GlyphPath randomScribble(std::mt19937& rng);

// Shapes people draw that are no glyph of the game, in the unit box: a rectangle and a square
// (closed, started at any corner), a question mark without its dot, a check, an arrow drawn in
// one stroke, square, round and curly brackets, an angle bracket and zigzags.
const std::vector<GlyphPath>& nonGlyphShapes();

}  // namespace bot
