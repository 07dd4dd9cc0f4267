// People's hands: the shape bent the way a person bends it, then traced frame by frame at a
// person's pace, slowing into corners.
#include "spellstride/bot/PersonHand.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bot {
namespace {

// The star turns by 144 degrees at its points and the triangle by 120, while the 32-sided circle
// turns by only 11.25 and so has no corners.
constexpr float kCornerDegrees = 30;  // a sharper turn than this at one vertex is a corner
constexpr int kRoundingSteps = 6;
constexpr float kDensePoints = 400;       // the path is traced on this many points per unit length
constexpr float kSlowestAtCorner = 0.4f;  // of the full speed, right at a corner
constexpr float kSlowingReach = 0.25f;    // units of the box before and after a corner

float uniform(std::mt19937& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
// A trait set to 0 takes nothing from the generator, so switching one on shifts the random numbers
// that all later steps receive.
float upTo(std::mt19937& rng, float most) { return most > 0 ? uniform(rng, 0, most) : 0; }
float either(std::mt19937& rng, float most) { return most > 0 ? uniform(rng, -most, most) : 0; }

bool isClosed(const GlyphPath& glyph) {
  // Exact comparison works because a closed outline ends with a copy of its first point.
  return glyph.outline.size() > 2 && glyph.outline.front() == glyph.outline.back();
}

bool turnsSharply(glm::vec2 prev, glm::vec2 at, glm::vec2 next) {
  const glm::vec2 in = at - prev, out = next - at;
  // Repeated points have no direction, and normalizing a zero vector would divide by zero.
  if (glm::length(in) == 0 || glm::length(out) == 0) return false;
  // The cosine falls as the turn grows, so a sharper turn gives a smaller value: 144 degrees gives
  // about -0.81, below the limit of about 0.87.
  return glm::dot(glm::normalize(in), glm::normalize(out)) < std::cos(glm::radians(kCornerDegrees));
}

float lengthOf(const std::vector<glm::vec2>& points) {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

// A smooth bend of the whole shape, as no two people draw the same star.
void bendUnevenly(std::vector<glm::vec2>& points, float reach, std::mt19937& rng) {
  const float amount = upTo(rng, reach);
  const float kx = uniform(rng, 1.5f, 3.0f), ky = uniform(rng, 1.5f, 3.0f);
  const float px = uniform(rng, 0, 6.3f), py = uniform(rng, 0, 6.3f);
  // The shift depends only on where a point lies, so the matching first and last points of a
  // closed shape move together and it stays closed.
  for (auto& p : points) p += amount * glm::vec2{std::sin(kx * p.y + px), std::sin(ky * p.x + py)};
}

void stretch(std::vector<glm::vec2>& points, float maxAspect, std::mt19937& rng) {
  // Drawing the logarithm makes wide and tall equally likely, between 1/maxAspect and maxAspect.
  // The square roots keep the area: an aspect of 1.21 makes x 1.1 times as long and divides y by
  // 1.1. A maxAspect of 1 changes nothing.
  const float aspect = std::exp(either(rng, std::log(maxAspect)));
  for (auto& p : points) p *= glm::vec2{std::sqrt(aspect), 1 / std::sqrt(aspect)};
}

// Each corner either cut round (a curve spent over part of both sides) or overshot (the
// finger runs on past it before it turns); the first and last points are where the stroke
// begins and ends, not corners.
std::vector<glm::vec2> sloppyCorners(const std::vector<glm::vec2>& points, const PersonHand& hand, std::mt19937& rng) {
  std::vector<glm::vec2> out{points.front()};
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const glm::vec2 prev = points[i - 1], at = points[i], next = points[i + 1];
    if (!turnsSharply(prev, at, next)) {
      out.push_back(at);
      continue;
    }
    const glm::vec2 in = glm::normalize(at - prev), outward = glm::normalize(next - at);
    // A hand with both habits tosses a coin at each corner; a hand with only one uses that one
    // without a toss.
    const bool overshoot = hand.cornerOvershoot > 0 && (hand.cornerRounding == 0 || rng() % 2 == 0);
    if (overshoot) {
      // The point past the corner replaces the corner itself, so the next side starts from there
      // and runs slightly askew.
      out.push_back(at + in * upTo(rng, hand.cornerOvershoot));
      continue;
    }
    // The cap keeps the curves at both ends of a side apart: together they use at most 0.9 of it.
    const float share = std::min(upTo(rng, hand.cornerRounding), 0.45f);
    const glm::vec2 from = at - in * share * glm::distance(prev, at);
    const glm::vec2 to = at + outward * share * glm::distance(at, next);
    for (int k = 0; k <= kRoundingSteps; ++k) {
      const float t = static_cast<float>(k) / kRoundingSteps;
      // A quadratic Bezier curve with the corner as its control point. It starts at from, ends at
      // to and is only pulled towards the corner: halfway it is a quarter from, half corner and a
      // quarter to.
      out.push_back((1 - t) * (1 - t) * from + 2 * (1 - t) * t * at + t * t * to);
    }
  }
  out.push_back(points.back());
  return out;
}

// The path cut short or run on past its start by up to `share` of its length.
std::vector<glm::vec2> missTheClose(const std::vector<glm::vec2>& points, float share, std::mt19937& rng) {
  // Negative stops short and positive runs on. With a length of 6 and a share of 0.1, miss lies
  // between -0.6 and 0.6.
  const float miss = either(rng, share) * lengthOf(points);
  std::vector<glm::vec2> out;
  if (miss < 0) {
    // The length still to be drawn. Whole segments are copied while they fit, and the last one is
    // cut where the length runs out.
    float left = lengthOf(points) + miss;
    out.push_back(points.front());
    for (std::size_t i = 1; i < points.size() && left > 0; ++i) {
      const float segment = glm::distance(points[i - 1], points[i]);
      out.push_back(segment <= left ? points[i] : points[i - 1] + (points[i] - points[i - 1]) * (left / segment));
      left -= segment;
    }
    return out;
  }
  // Running on repeats the path's first segments after its end. That joins up only because the end
  // lies on the start, so this is for closed glyphs alone.
  out = points;
  float more = miss;
  for (std::size_t i = 1; i < points.size() && more > 0; ++i) {
    const float segment = glm::distance(points[i - 1], points[i]);
    out.push_back(segment <= more ? points[i] : points[i - 1] + (points[i] - points[i - 1]) * (more / segment));
    more -= segment;
  }
  return out;
}

// The path on evenly spaced points, each with the time the finger takes to reach it from the
// one before: slower near the corners of the shape as first drawn.
struct Traced {
  // Both lists grow together, so times[i] belongs to points[i].
  std::vector<glm::vec2> points;
  std::vector<float> times;  // cumulative, from 0
};

// The corners come from the shape before they were rounded or overshot, so the finger slows near
// the intended corner even where the path no longer touches it.
Traced traceWithPace(const std::vector<glm::vec2>& path, const std::vector<glm::vec2>& corners) {
  Traced traced{{path.front()}, {0}};
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float segment = glm::distance(path[i - 1], path[i]);
    // At least one step, so that very short segments still reach their end point; a segment of 0.5
    // gets 200.
    const int steps = std::max(1, static_cast<int>(segment * kDensePoints));
    for (int k = 1; k <= steps; ++k) {
      const glm::vec2 p = path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(k) / steps);
      // Starting from the reach caps the distance, so farther points run at full speed. At a
      // corner the speed is 0.4, at 0.125 away 0.7, and from 0.25 on 1.
      float nearest = kSlowingReach;
      for (const glm::vec2 c : corners) nearest = std::min(nearest, glm::distance(p, c));
      const float speed = kSlowestAtCorner + (1 - kSlowestAtCorner) * nearest / kSlowingReach;
      // Times are path length over relative speed, not seconds; drawLikePerson spreads their total
      // over its frames.
      traced.times.push_back(traced.times.back() + segment / static_cast<float>(steps) / speed);
      traced.points.push_back(p);
    }
  }
  return traced;
}

std::vector<glm::vec2> cornersOf(const std::vector<glm::vec2>& points) {
  std::vector<glm::vec2> corners;
  for (std::size_t i = 1; i + 1 < points.size(); ++i)
    if (turnsSharply(points[i - 1], points[i], points[i + 1])) corners.push_back(points[i]);
  return corners;
}

glm::vec2 centreFor(const PersonHand& hand, float size, std::mt19937& rng) {
  // The box reaches half its size from the centre, so 0.6 leaves a tenth of the size to spare for
  // slant and drift.
  const float margin = size * 0.6f;
  if (hand.toOneSide) {
    // A sixth and five sixths of the width are the middles of the outer thirds. The clamp then
    // moves a large drawing inwards, and needs a canvas at least two margins wide.
    const float x = rng() % 2 ? kPersonCanvas.x / 6 : kPersonCanvas.x * 5 / 6;
    return {std::clamp(x, margin, kPersonCanvas.x - margin),
            uniform(rng, kPersonCanvas.y * 0.25f, kPersonCanvas.y * 0.6f)};
  }
  // On a canvas narrower than two margins the upper bound would fall below the lower, so it is
  // raised to match.
  return {uniform(rng, margin, std::max(margin, kPersonCanvas.x - margin)),
          uniform(rng, kPersonCanvas.y * 0.3f, kPersonCanvas.y * 0.7f)};
}

glm::vec2 strayTail(glm::vec2 at, float pixels, std::mt19937& rng) {
  const float heading = uniform(rng, 0, 2 * std::numbers::pi_v<float>);
  return at + upTo(rng, pixels) * glm::vec2{std::cos(heading), std::sin(heading)};
}

}  // namespace

// Built once on first use. Each hand names only the traits that differ from the defaults, so
// changing a default in PersonHand changes several hands.
const std::vector<PersonHand>& personHands() {
  static const std::vector<PersonHand> hands = [] {
    PersonHand steady{.name = "steady"};
    PersonHand quick{.name = "quick", .minSeconds = 0.4f, .maxSeconds = 0.7f, .cornerRounding = 0.15f, .tremor = 1};
    PersonHand sloppy{.name = "sloppy",
                      .maxSlantDegrees = 10,
                      .maxAspect = 1.35f,
                      .cornerRounding = 0.3f,
                      .unevenness = 0.08f,
                      .closeMiss = 0.1f,
                      .tremor = 1};
    PersonHand overshoot{.name = "overshoot", .cornerOvershoot = 0.15f, .closeMiss = 0.06f, .landingTail = 12};
    PersonHand thumb{.name = "thumb",
                     .minSize = 110,
                     .maxSize = 170,
                     .minSeconds = 0.5f,
                     .maxSeconds = 0.9f,
                     .framesPerSecond = 30,
                     .maxSlantDegrees = 15,
                     .maxAspect = 1.25f,
                     .cornerRounding = 0.15f,
                     .unevenness = 0.05f,
                     .closeMiss = 0.06f,
                     .toOneSide = true};
    PersonHand large{.name = "large",
                     .minSize = 420,
                     .maxSize = 500,
                     .minSeconds = 1.2f,
                     .maxSeconds = 2.0f,
                     .unevenness = 0.05f,
                     .tremor = 1.5f,
                     .landingTail = 8};
    return std::vector<PersonHand>{steady, quick, sloppy, overshoot, thumb, large};
  }();
  return hands;
}

std::vector<PersonHand> recordedHands() {
  std::vector<PersonHand> hands;
  // Picked by exact name, so a hand renamed in personHands drops out of this list without an
  // error.
  for (const auto& hand : personHands())
    if (hand.name == "sloppy" || hand.name == "thumb") hands.push_back(hand);
  return hands;
}

// Each step draws from the same generator, so adding, removing or reordering steps changes what a
// given seed draws.
std::vector<glm::vec2> drawLikePerson(const GlyphPath& glyph, const PersonHand& hand, std::mt19937& rng) {
  std::vector<glm::vec2> shape = glyph.outline;
  bendUnevenly(shape, hand.unevenness, rng);
  stretch(shape, hand.maxAspect, rng);
  // Taken after bending and stretching, which move the corners, but before sloppyCorners replaces
  // them with curves or overshoots.
  const auto corners = cornersOf(shape);
  shape = sloppyCorners(shape, hand, rng);
  if (isClosed(glyph) && hand.closeMiss > 0) shape = missTheClose(shape, hand.closeMiss, rng);
  const Traced traced = traceWithPace(shape, corners);

  const float size = uniform(rng, hand.minSize, hand.maxSize);
  const glm::vec2 centre = centreFor(hand, size, rng);
  const float slant = glm::radians(either(rng, hand.maxSlantDegrees));
  const glm::vec2 axisX{std::cos(slant), std::sin(slant)}, axisY{-axisX.y, axisX.x};
  // At least two frames, because the pacing below divides by frames - 1. Half a second at 30
  // frames per second gives 15.
  const int frames =
      std::max(2, static_cast<int>(std::lround(uniform(rng, hand.minSeconds, hand.maxSeconds) * hand.framesPerSecond)));
  std::normal_distribution<float> jitter(0, hand.tremor);
  std::vector<glm::vec2> out;
  std::size_t at = 0;
  for (int f = 0; f < frames; ++f) {
    // A hand starts and ends slowly, on top of its slowing into corners.
    const float t = static_cast<float>(f) / static_cast<float>(frames - 1);
    // The moment on the path's own clock that this frame should show. A quarter of the way through
    // the frames only about 0.15 of the total has passed. It never goes back, so at only moves
    // forward.
    const float due = (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t)) * traced.times.back();
    while (at + 1 < traced.times.size() && traced.times[at + 1] <= due) ++at;
    const glm::vec2 local = traced.points[at] * (size / 2);
    out.push_back(centre + axisX * local.x + axisY * local.y + glm::vec2{jitter(rng), jitter(rng)});
  }
  if (hand.landingTail > 0) {
    // The finger lands and lifts a little off the path, which adds two positions to the frames
    // counted above.
    out.insert(out.begin(), strayTail(out.front(), hand.landingTail, rng));
    out.push_back(strayTail(out.back(), hand.landingTail, rng));
  }
  // Done last so that tremor, tails and overshoot also end on whole pixels inside the canvas, the
  // highest being its size less one.
  for (auto& p : out) p = glm::clamp(glm::round(p), glm::vec2(0), kPersonCanvas - 1.0f);
  return out;
}

}  // namespace bot
