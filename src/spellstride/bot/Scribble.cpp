// Random doodles, zigzags, swipes and curls in the unit box.
#include "spellstride/bot/Scribble.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <numbers>

namespace bot {
namespace {

// Builds strokes in the unit box as point lists wrapped in a GlyphPath: four random families, and
// a fixed table of shapes. The random makers take all their variation from the caller's generator,
// so the order and number of draws decide every later stroke from it. Curves are sampled into
// short straight pieces, while zigzags and the table's angular shapes hold just their corners. The
// helpers in the unnamed namespace return bare points, and the two public functions add the name
// and the third member.
constexpr int kSamplesPerCurve = 48;
// Fewer corners than this and a random polyline is a V or a Z, not a scribble.
constexpr int kMinCorners = 5;
constexpr int kMaxCorners = 8;

float uniform(std::mt19937& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

std::vector<glm::vec2> randomCorners(std::mt19937& rng) {
  std::vector<glm::vec2> corners(
      static_cast<std::size_t>(std::uniform_int_distribution<int>(kMinCorners, kMaxCorners)(rng)));
  // A braced list is evaluated left to right, so x is drawn before y; separate function arguments
  // would not promise that order.
  for (auto& c : corners) c = {uniform(rng, -1, 1), uniform(rng, -1, 1)};
  return corners;
}

// A Catmull-Rom curve through every corner, the ends held by repeating them.
std::vector<glm::vec2> smoothThrough(const std::vector<glm::vec2>& corners) {
  std::vector<glm::vec2> out;
  const std::size_t last = corners.size() - 1;
  // Needs at least two corners, or this divides by zero; kMinCorners gives four spans or more. The
  // division rounds down: 5 corners give 4 spans of 12 samples, 8 corners give 7 spans of 6, so 42
  // rather than 48.
  const int perSpan = kSamplesPerCurve / static_cast<int>(last);
  for (std::size_t i = 0; i < last; ++i) {
    const glm::vec2 p0 = corners[i == 0 ? 0 : i - 1], p1 = corners[i], p2 = corners[i + 1];
    const glm::vec2 p3 = corners[std::min(i + 2, last)];
    // Stops short of t = 1, because the next span starts on that same corner; the final corner is
    // added after the loops.
    for (int k = 0; k < perSpan; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(perSpan);
      // Passes through p1 at t = 0 but may bulge past the corners: with p1 and p2 at x = 1 and p0
      // and p3 at x = -1, the middle of the span reaches x = 1.25.
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t));
    }
  }
  out.push_back(corners.back());
  return out;
}

// From one side of the box to the other with a slight bow, as a thumb swipes.
std::vector<glm::vec2> swipe(std::mt19937& rng) {
  const float heading = uniform(rng, 0, 2 * std::numbers::pi_v<float>);
  const glm::vec2 along{std::cos(heading), std::sin(heading)}, across{-along.y, along.x};
  const float bow = uniform(rng, -0.25f, 0.25f);
  std::vector<glm::vec2> out;
  for (int k = 0; k <= kSamplesPerCurve; ++k) {
    const float t = static_cast<float>(k) / kSamplesPerCurve * 2 - 1;
    // The bow is zero at both ends (t = -1 and 1) and full at t = 0, so the ends stay on the unit
    // circle whatever the bow.
    out.push_back(along * t + across * (bow * (1 - t * t)));
  }
  return out;
}

// Two to four curls along a line, like a row of cursive e's.
std::vector<glm::vec2> loops(std::mt19937& rng) {
  const int curls = std::uniform_int_distribution<int>(2, 4)(rng);
  const float radius = uniform(rng, 0.25f, 0.45f);
  const float turn = std::uniform_int_distribution<int>(0, 1)(rng) ? 1.0f : -1.0f;
  std::vector<glm::vec2> out;
  // 24 samples a curl: 48, 72 or 96 in all.
  const int samples = kSamplesPerCurve * curls / 2;
  for (int k = 0; k <= samples; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(samples);
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(curls) * t;
    // The backward swing must outrun the steady drift of 2 per unit of t, or the line only waves.
    // Even at 2 curls and radius 0.25 it peaks at 0.8 * 0.25 * 4 pi, about 2.5, so the stroke
    // loops. The height runs from 0 to twice the radius, at most 0.9, on the side that turn picks.
    out.push_back({-1 + 2 * t - radius * std::sin(a) * 0.8f, turn * radius * (1 - std::cos(a))});
  }
  return out;
}

// Gives 25 points with both ends included. The sweep goes from the first angle to the second, so a
// smaller second angle reverses the direction.
std::vector<glm::vec2> arc(glm::vec2 centre, glm::vec2 radii, float fromDegrees, float toDegrees) {
  std::vector<glm::vec2> out;
  for (int k = 0; k <= kSamplesPerCurve / 2; ++k) {
    const float a =
        glm::radians(fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(k) / (kSamplesPerCurve / 2));
    out.push_back(centre + radii * glm::vec2{std::cos(a), std::sin(a)});
  }
  return out;
}

std::vector<glm::vec2> questionMark() {
  // The hook from its left end over the top, round to the middle, then the stem down.
  auto out = arc({0, 0.45f}, {0.55f, 0.5f}, 160, -60);
  out.push_back({0, -0.2f});
  out.push_back({0, -0.75f});
  return out;
}

// Four quarter arcs whose order and directions make one stroke from (0.3, 1) to (0.3, -1). The
// second and third meet at the tip (-0.3, -0.2); the gaps after the first and third become the
// straight parts at x = 0.
std::vector<glm::vec2> curlyBracket() {
  auto out = arc({0.3f, 0.7f}, {0.3f, 0.3f}, 90, 180);
  for (const glm::vec2 p : arc({-0.3f, 0.1f}, {0.3f, 0.3f}, 0, -90)) out.push_back(p);
  for (const glm::vec2 p : arc({-0.3f, -0.5f}, {0.3f, 0.3f}, 90, 0)) out.push_back(p);
  for (const glm::vec2 p : arc({0.3f, -0.7f}, {0.3f, 0.3f}, 180, 270)) out.push_back(p);
  return out;
}

}  // namespace

const std::vector<GlyphPath>& nonGlyphShapes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The closed shapes repeat their first corner as a fifth point, and their index list
  // names only the four distinct corners.
  static const std::vector<GlyphPath> shapes = {
      {"rectangle", {{-1, 0.6f}, {-1, -0.6f}, {1, -0.6f}, {1, 0.6f}, {-1, 0.6f}}, {0, 1, 2, 3}},
      {"square", {{-0.8f, 0.8f}, {-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}}, {0, 1, 2, 3}},
      {"question mark", questionMark(), {}},
      {"check", {{-0.8f, 0}, {-0.3f, -0.6f}, {0.8f, 0.9f}}, {}},
      {"arrow", {{-1, 0}, {1, 0}, {0.55f, 0.45f}, {1, 0}, {0.55f, -0.45f}}, {}},
      {"square bracket", {{0.4f, 1}, {-0.4f, 1}, {-0.4f, -1}, {0.4f, -1}}, {}},
      {"round bracket", arc({0.6f, 0}, {0.9f, 1}, 120, 240), {}},
      {"curly bracket", curlyBracket(), {}},
      {"angle bracket", {{0.6f, 0.9f}, {-0.6f, 0}, {0.6f, -0.9f}}, {}},
      {"zigzag", {{-1, 0.6f}, {-0.5f, -0.6f}, {0, 0.6f}, {0.5f, -0.6f}, {1, 0.6f}}, {}},
      {"long zigzag",
       {{-1, 0.4f}, {-0.66f, -0.4f}, {-0.33f, 0.4f}, {0, -0.4f}, {0.33f, 0.4f}, {0.66f, -0.4f}, {1, 0.4f}},
       {}},
  };
  return shapes;
}

GlyphPath randomScribble(std::mt19937& rng) {
  switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
    case 0: return {"doodle", smoothThrough(randomCorners(rng)), {}};
    case 1: return {"zigzag", randomCorners(rng), {}};
    case 2: return {"swipe", swipe(rng), {}};
    default: return {"loops", loops(rng), {}};
  }
}

}  // namespace bot
