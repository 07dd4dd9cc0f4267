// Glyph outlines and the hand that traces them.
#include "spellstride/bot/GlyphPath.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bot {
namespace {

constexpr int kCircleSegments = 32;
constexpr int kCircleStarts = 8;
constexpr int kStarPoints = 5;

// `count` points evenly round the unit circle from the top, anticlockwise, each `step` places
// on from the one before (1: a ring, 2: a star), ending where it began.
std::vector<glm::vec2> roundPath(int count, int step) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < count; ++i) {
    const float a =
        std::numbers::pi_v<float> * (0.5f + 2.0f * static_cast<float>(step * i) / static_cast<float>(count));
    points.push_back({std::cos(a), std::sin(a)});
  }
  points.push_back(points.front());
  return points;
}

std::vector<std::size_t> evenStarts(int segments, int starts) {
  std::vector<std::size_t> out;
  for (int i = 0; i < starts; ++i) out.push_back(static_cast<std::size_t>(i * segments / starts));
  return out;
}

std::vector<glm::vec2> wave() {
  std::vector<glm::vec2> points;
  for (int i = 0; i <= 32; ++i) {
    const float t = static_cast<float>(i) / 32;
    points.push_back({-1 + 2 * t, 0.6f * std::sin(2 * std::numbers::pi_v<float> * t)});
  }
  return points;
}

float pathLength(const std::vector<glm::vec2>& points) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

glm::vec2 pointAt(const std::vector<glm::vec2>& points, float distance) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = glm::distance(points[i - 1], points[i]);
    if (distance <= segment && segment > 0) return points[i - 1] + (points[i] - points[i - 1]) * (distance / segment);
    distance -= segment;
  }
  return points.back();
}

// Where a point lies seen from the middle of the box, in eight words.
std::string compass(glm::vec2 p) {
  static const std::array<const char*, 8> names = {"right", "top right",   "top",    "top left",
                                                   "left",  "bottom left", "bottom", "bottom right"};
  const float eighths = std::atan2(p.y, p.x) / (std::numbers::pi_v<float> / 4);
  return names[static_cast<std::size_t>((std::lround(eighths) + 8) % 8)];
}

}  // namespace

const std::vector<GlyphPath>& glyphShapes() {
  static const std::vector<GlyphPath> shapes = {
      {"Fireball", roundPath(kCircleSegments, 1), evenStarts(kCircleSegments, kCircleStarts)},
      // Not a V: a V drawn back is its mirror image, a second shape for scribbles to hit, and
      // a slightly bowed swipe, stretched to a square, already passes for one. Equilateral, so
      // that starting at another corner only turns it, which the recogniser undoes: the
      // corners cost no further shapes.
      {"Frost", roundPath(3, 1), evenStarts(3, 3)},
      {"Lightning", {{-0.9f, 1}, {0.9f, 1}, {-0.9f, -1}, {0.9f, -1}}, {}},
      // The star its icon shows, in one stroke; random strokes hardly ever pass for one.
      {"Arcane", roundPath(kStarPoints, 2), evenStarts(kStarPoints, kStarPoints)},
      {"Shield", wave(), {}},
  };
  return shapes;
}

std::vector<GlyphVariant> glyphVariants(const GlyphPath& glyph) {
  std::vector<GlyphVariant> variants;
  const std::size_t starts = std::max<std::size_t>(1, glyph.starts.size());
  for (std::size_t start = 0; start < starts; ++start)
    for (const bool reversed : {false, true}) variants.push_back({start, reversed});
  return variants;
}

GlyphPath drawnAs(const GlyphPath& glyph, GlyphVariant variant) {
  GlyphPath drawn = glyph;
  if (variant.start < glyph.starts.size()) {
    // A closed outline's first and last points coincide: drop the last, turn the ring round
    // to the start, and close it there again.
    auto& ring = drawn.outline;
    ring.pop_back();
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(glyph.starts[variant.start]), ring.end());
    ring.push_back(ring.front());
  }
  if (variant.reversed) std::reverse(drawn.outline.begin(), drawn.outline.end());
  return drawn;
}

GlyphPath drawnAnyWay(const GlyphPath& glyph, std::mt19937& rng) {
  const auto variants = glyphVariants(glyph);
  return drawnAs(glyph, variants[std::uniform_int_distribution<std::size_t>(0, variants.size() - 1)(rng)]);
}

bool runsAnticlockwise(const std::vector<glm::vec2>& outline) {
  float twiceArea = 0;
  for (std::size_t i = 1; i < outline.size(); ++i)
    twiceArea += outline[i - 1].x * outline[i].y - outline[i].x * outline[i - 1].y;
  return twiceArea > 0;
}

std::string describe(const GlyphPath& glyph, GlyphVariant variant) {
  const GlyphPath drawn = drawnAs(glyph, variant);
  std::string text = "from " + compass(drawn.outline.front());
  if (!glyph.starts.empty()) text += runsAnticlockwise(drawn.outline) ? ", anticlockwise" : ", clockwise";
  return text;
}

const GlyphPath* findGlyph(const std::string& name) {
  for (const auto& g : glyphShapes())
    if (g.name == name) return &g;
  return nullptr;
}

HandStyle randomStyle(glm::vec2 centre, float baseSize, float variety, std::mt19937& rng) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  HandStyle style;
  style.centre = centre;
  style.size = baseSize * (1.0f + 0.3f * variety * unit(rng));
  style.seconds = 1.0f + 0.4f * variety * unit(rng);
  style.slantDegrees = 12.0f * variety * unit(rng);
  style.wobble = baseSize * 0.04f * variety * (1.0f + unit(rng)) / 2.0f;
  return style;
}

std::vector<glm::vec2> strokeFrames(const GlyphPath& glyph, const HandStyle& style, float dt, std::mt19937& rng) {
  const int frames = std::max(2, static_cast<int>(std::lround(style.seconds / dt)));
  const float length = pathLength(glyph.outline);
  const float slant = glm::radians(style.slantDegrees);
  const glm::vec2 axisX{std::cos(slant), std::sin(slant)};
  const glm::vec2 axisY{-axisX.y, axisX.x};
  // The drift is a slow sine of random phase, like a hand, not per-frame jitter.
  std::uniform_real_distribution<float> phase(0.0f, 2 * std::numbers::pi_v<float>);
  const float phaseX = phase(rng), phaseY = phase(rng);

  std::vector<glm::vec2> out;
  out.reserve(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames - 1);
    // A hand starts and ends slowly.
    const float eased = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    const glm::vec2 unitPoint = pointAt(glyph.outline, eased * length);
    const glm::vec2 drift{std::sin(phaseX + 3 * t), std::sin(phaseY + 2.3f * t)};
    const glm::vec2 local = unitPoint * (style.size / 2) + drift * style.wobble;
    out.push_back(glm::round(style.centre + axisX * local.x + axisY * local.y));
  }
  return out;
}

}  // namespace bot
