// The bot's own glyph shapes and a human-like way of drawing them: a seeded hand that
// varies size, speed, slant and wobble, producing one pointer position per frame.
#pragma once

#include <glm/vec2.hpp>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace bot {

// A glyph as a polyline in a unit box ([-1, 1] on both axes, y up). A closed glyph's outline
// ends where it began.
struct GlyphPath {
  std::string name;
  std::vector<glm::vec2> outline;
  // The outline points a closed glyph may be started from (its corners, or points round
  // it); empty for an open glyph, which people start from either end.
  std::vector<std::size_t> starts;
};

// One way a person may draw a glyph: from which start and in which direction.
struct GlyphVariant {
  std::size_t start = 0;  // index into the glyph's starts; 0 for an open glyph
  bool reversed = false;
  bool operator==(const GlyphVariant&) const = default;
};

// The shapes the game's spells are drawn with, chosen to be far apart for the recogniser.
const std::vector<GlyphPath>& glyphShapes();
const GlyphPath* findGlyph(const std::string& name);

// Every way of drawing the glyph, the outline's own way first.
std::vector<GlyphVariant> glyphVariants(const GlyphPath& glyph);
// The glyph as drawn in that variant: the same shape, its outline beginning at the variant's
// start and running the variant's way.
GlyphPath drawnAs(const GlyphPath& glyph, GlyphVariant variant);
// The glyph drawn in one of its ways, chosen by `rng`: people start where they like and go
// either way round.
GlyphPath drawnAnyWay(const GlyphPath& glyph, std::mt19937& rng);
// Whether a closed outline runs anticlockwise (y up).
bool runsAnticlockwise(const std::vector<glm::vec2>& outline);
// A short label for reports, e.g. "from top left, clockwise".
std::string describe(const GlyphPath& glyph, GlyphVariant variant);

struct HandStyle {
  glm::vec2 centre{0.0f};     // screen pixels
  float size = 300.0f;        // pixels from edge to edge of the unit box
  float seconds = 1.0f;       // time to draw the whole glyph
  float slantDegrees = 0.0f;  // rotation of the whole glyph
  float wobble = 0.0f;        // pixels of slow sideways drift
};

// A style drawn at random around a person's pace: sizes, speeds and slants vary by the
// given amount (0: the plain style, 1: the full human range).
HandStyle randomStyle(glm::vec2 centre, float baseSize, float variety, std::mt19937& rng);

// Pointer positions, one per frame of `dt` seconds, from the first to the last point.
std::vector<glm::vec2> strokeFrames(const GlyphPath& glyph, const HandStyle& style, float dt, std::mt19937& rng);

}  // namespace bot
