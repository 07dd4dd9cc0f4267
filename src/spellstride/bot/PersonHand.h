// Hands unlike the bot's own, for measuring how the recogniser reads people: sharp, rounded
// or overshot corners, uneven shapes, open or overlapping closes, quick strokes with few
// points, thumbs at one side of the screen, small and large drawings.
#pragma once

#include "spellstride/bot/GlyphPath.h"

#include <glm/vec2.hpp>

#include <random>
#include <string>
#include <vector>

namespace bot {

// The game's drawing canvas in pixels, the space people's drawings are made in.
inline constexpr glm::vec2 kPersonCanvas{540, 960};

// How one kind of person draws; each drawing picks its own values within these ranges.
struct PersonHand {
  std::string name;
  float minSize = 250, maxSize = 350;  // canvas pixels across the unit box
  float minSeconds = 0.8f, maxSeconds = 1.4f;
  float framesPerSecond = 60;
  float maxSlantDegrees = 6;
  float maxAspect = 1.1f;     // width over height up to this, or its inverse
  float cornerRounding = 0;   // up to this share of each side is spent turning a corner
  float cornerOvershoot = 0;  // up to this share of the box past a corner before turning
  float unevenness = 0;       // up to this share of the box each part of the shape is off
  float closeMiss = 0;        // a closed shape ends up to this share of its length short or past
  float tremor = 0.5f;        // pixels of jitter per frame
  float landingTail = 0;      // pixels of stray line where the finger lands and lifts
  bool toOneSide = false;     // drawn in the left or right third of the canvas
};

// The hands the quality benchmark draws with, each a habit people have.
const std::vector<PersonHand>& personHands();
// The hands whose drawings are recorded as templates beside the bot's own: the habits that
// take a glyph furthest from its clean outline.
std::vector<PersonHand> recordedHands();

// Pointer positions in canvas pixels (kPersonCanvas, y up), one per frame, of `glyph` drawn by a
// person with `hand` along its outline as given (start and direction already chosen).
std::vector<glm::vec2> drawLikePerson(const GlyphPath& glyph, const PersonHand& hand, std::mt19937& rng);

}  // namespace bot
