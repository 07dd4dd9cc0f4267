// Turning and corners along a resampled drawing.
#include "spellstride/gesture/StrokeShape.h"

#include "spellstride/gesture/Recognizer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr std::int32_t kPoints = 64;
// Where the finger lands and lifts it strays: this many points at each end are not read.
constexpr std::size_t kLoose = 2;
// A corner is seen between chords this many points long on either side: long enough that
// pixel steps and tremor do not count, short enough that a circle's or a wave's bend does not.
constexpr std::size_t kChord = 3;
constexpr float kCornerRadians = 55.0f * std::numbers::pi_v<float> / 180.0f;
// An end this near its start, as a share of the drawing's larger side, closes the shape.
constexpr float kClosedShare = 0.3f;
constexpr float kTurnsApart = 0.4f;

Float2 minus(Float2 a, Float2 b) { return {a.x - b.x, a.y - b.y}; }

// Signed angle from a to b; 0 when either has no length.
float turnBetween(Float2 a, Float2 b) {
  const float cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
  return cross == 0.0f && dot == 0.0f ? 0.0f : std::atan2(cross, dot);
}

bool isSharp(float turn) { return std::abs(turn) >= kCornerRadians; }

int cornersBetween(const PointList& path, std::size_t from, std::size_t to) {
  int corners = 0;
  bool inCorner = false;
  for (std::size_t i = from; i < to; ++i) {
    const bool sharp = isSharp(turnBetween(minus(path[i].Point, path[i - kChord].Point),
                                           minus(path[i + kChord].Point, path[i].Point)));
    corners += sharp && !inCorner;
    inCorner = sharp;
  }
  return corners;
}

// A shape that ends where it began has one more corner there, unless the stroke ran on past
// its start along its first side.
bool closesOnACorner(const PointList& path) {
  const PointExtent box = Recognizer::GetExtent(path);
  const float side = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY);
  const Float2 start = path[kLoose].Point, end = path[path.size() - 1 - kLoose].Point;
  if (!(Recognizer::Distance(start, end) <= kClosedShare * side)) return false;
  const Float2 leaving = minus(path[kLoose + kChord].Point, start);
  const Float2 arriving = minus(end, path[path.size() - 1 - kLoose - kChord].Point);
  return isSharp(turnBetween(arriving, leaving));
}

}  // namespace

StrokeShape StrokeShape::Of(const PointList& points) {
  const PointList path = Recognizer::ResamplePoints(points, kPoints);
  StrokeShape shape;
  if (path.size() < 2 * (kLoose + kChord) + 1) return shape;
  float radians = 0.0f;
  for (std::size_t i = kLoose + 1; i + 1 + kLoose < path.size(); ++i)
    radians += turnBetween(minus(path[i].Point, path[i - 1].Point), minus(path[i + 1].Point, path[i].Point));
  shape.Turns = radians / (2.0f * std::numbers::pi_v<float>);
  shape.Corners = cornersBetween(path, kLoose + kChord, path.size() - kLoose - kChord) + closesOnACorner(path);
  return shape;
}

bool StrokeShape::Resembles(const StrokeShape& other) const {
  // A drawing may have lost a corner to a rounded turn, never gained one.
  const int fewer = other.Corners - Corners;
  return std::abs(Turns - other.Turns) <= kTurnsApart && (fewer == 0 || fewer == 1);
}
