// Turning and corners along a resampled drawing.
#include "spellstride/gesture/StrokeShape.h"

#include "spellstride/gesture/Recognizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr std::int32_t kPoints = 64;
// Where the finger lands and lifts it strays: this many points at each end are not read.
constexpr std::size_t kLoose = 2;
// A turn is measured between chords this many points long on either side: long enough that
// pixel steps and tremor do not count, short enough that a circle's bend does not.
constexpr std::size_t kChord = 3;
// A turn this far is a corner; one this far is a sharp corner, which a wave's crest, however
// hastily drawn, is not, and a Z's or a rectangle's corners are.
constexpr float kCornerDegrees = 50.0f;
constexpr float kSharpDegrees = 60.0f;
// Two corners this near along the stroke are the same corner of two drawings.
constexpr float kSamePlace = 0.085f;
// An end this near its start, as a share of the drawing's larger side, closes the shape.
constexpr float kClosedShare = 0.3f;
constexpr float kTurnsApart = 0.4f;

Float2 minus(Float2 a, Float2 b) { return {a.x - b.x, a.y - b.y}; }

// Signed angle from a to b, in degrees; 0 when either has no length.
float turnBetween(Float2 a, Float2 b) {
  const float cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
  return cross == 0.0f && dot == 0.0f ? 0.0f : std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}

// Each run of turns past kCornerDegrees is one corner, placed at its sharpest.
std::vector<StrokeShape::Corner> cornersAlong(const PointList& path) {
  std::vector<StrokeShape::Corner> corners;
  bool inCorner = false;
  const float last = static_cast<float>(path.size() - 1);
  for (std::size_t i = kLoose + kChord; i + kLoose + kChord < path.size(); ++i) {
    const float turn = std::abs(turnBetween(minus(path[i].Point, path[i - kChord].Point),
                                            minus(path[i + kChord].Point, path[i].Point)));
    const bool corner = turn >= kCornerDegrees;
    if (corner && !inCorner) corners.push_back({static_cast<float>(i) / last, turn});
    if (corner && turn > corners.back().Degrees) corners.back() = {static_cast<float>(i) / last, turn};
    inCorner = corner;
  }
  return corners;
}

// A shape that ends where it began turns there too, unless the stroke ran on past its start
// along its first side.
float turnAtTheClose(const PointList& path) {
  const PointExtent box = Recognizer::GetExtent(path);
  const float side = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY);
  const Float2 start = path[kLoose].Point, end = path[path.size() - 1 - kLoose].Point;
  if (!(Recognizer::Distance(start, end) <= kClosedShare * side)) return 0.0f;
  const Float2 leaving = minus(path[kLoose + kChord].Point, start);
  const Float2 arriving = minus(end, path[path.size() - 1 - kLoose - kChord].Point);
  return std::abs(turnBetween(arriving, leaving));
}

// Whether every sharp corner of `sharp` but `spared` has a corner of `any` of its own near it:
// four corners cannot all be met by a triangle's three.
bool cornersMet(const StrokeShape& sharp, const StrokeShape& any, int spared) {
  std::vector<bool> taken(any.Corners.size(), false);
  for (const auto& c : sharp.Corners) {
    if (c.Degrees < kSharpDegrees) continue;
    std::size_t nearest = taken.size();
    for (std::size_t j = 0; j < any.Corners.size(); ++j) {
      const float apart = std::abs(any.Corners[j].At - c.At);
      if (!taken[j] && apart <= kSamePlace &&
          (nearest == taken.size() || apart < std::abs(any.Corners[nearest].At - c.At)))
        nearest = j;
    }
    if (nearest < taken.size()) {
      taken[nearest] = true;
    } else if (spared-- <= 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

StrokeShape StrokeShape::Of(const PointList& points) {
  const PointList path = Recognizer::ResamplePoints(points, kPoints);
  StrokeShape shape;
  if (path.size() < 2 * (kLoose + kChord) + 1) return shape;
  float degrees = 0.0f;
  for (std::size_t i = kLoose + 1; i + 1 + kLoose < path.size(); ++i)
    degrees += turnBetween(minus(path[i].Point, path[i - 1].Point), minus(path[i + 1].Point, path[i].Point));
  shape.Turns = degrees / 360.0f;
  shape.Corners = cornersAlong(path);
  if (const float close = turnAtTheClose(path); close >= kCornerDegrees) shape.Corners.push_back({1.0f, close});
  return shape;
}

bool StrokeShape::Resembles(const StrokeShape& other) const {
  return std::abs(Turns - other.Turns) <= kTurnsApart && cornersMet(other, *this, 1) && cornersMet(*this, other, 0);
}
