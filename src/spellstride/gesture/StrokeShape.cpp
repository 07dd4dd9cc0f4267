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
// A turn this far is a corner: a rectangle's, however rounded; a circle's bend never is.
constexpr float kCornerDegrees = 50.0f;
// Two corners this near along the stroke are the same corner of two drawings.
constexpr float kSamePlace = 0.085f;
// An end this near its start, as a share of the drawing's larger side, closes the shape.
constexpr float kClosedShare = 0.3f;
constexpr float kTurnsApart = 0.4f;
// A bend is any corner, sharp or rounded: the turn between chords of kBendChord points that
// leave a gap of kBendGap points on either side, a stretch that takes in most of a corner
// rounded over a third of each side; a circle turns 45 degrees over it.
constexpr std::size_t kBendGap = 2;
constexpr std::size_t kBendChord = 2;
constexpr float kBendDegrees = 60.0f;
// A drawing that goes round this far closes a shape, and one bend more is one side more.
constexpr float kGoesRound = 0.5f;
// A square's corners turn 90 degrees on average, a triangle's 120: this far apart, they are
// different shapes however stretched.
constexpr float kBendsApartDegrees = 20.0f;

Float2 minus(Float2 a, Float2 b) { return {a.x - b.x, a.y - b.y}; }

// Signed angle from a to b, in degrees; 0 when either has no length.
float turnBetween(Float2 a, Float2 b) {
  const float cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
  return cross == 0.0f && dot == 0.0f ? 0.0f : std::atan2(cross, dot) * 180.0f / std::numbers::pi_v<float>;
}

// Each run of turns past `degrees` is one corner, placed at its sharpest; `at` gives the
// place of point i along the whole stroke.
template <class Place>
std::vector<StrokeShape::Corner> cornersAlong(const PointList& path, std::size_t gap, std::size_t chord, float degrees,
                                              Place at) {
  std::vector<StrokeShape::Corner> corners;
  bool inCorner = false;
  for (std::size_t i = gap + chord; i + gap + chord < path.size(); ++i) {
    const float turn = std::abs(turnBetween(minus(path[i - gap].Point, path[i - gap - chord].Point),
                                            minus(path[i + gap + chord].Point, path[i + gap].Point)));
    const bool corner = turn >= degrees;
    if (corner && !inCorner) corners.push_back({at(i), turn});
    if (corner && turn > corners.back().Degrees) corners.back() = {at(i), turn};
    inCorner = corner;
  }
  return corners;
}

// A shape that ends near where it began goes on round: the points after the one nearest its
// end are walked again, so the close is read like any other place, a corner there or a curve,
// whether the stroke stopped short of its start or ran on past it.
void goOnRound(PointList& path, std::size_t chord) {
  const PointExtent box = Recognizer::GetExtent(path);
  const float side = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY);
  const Float2 end = path.back().Point;
  if (!(Recognizer::Distance(path.front().Point, end) <= kClosedShare * side)) return;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < path.size() / 4; ++i)
    if (Recognizer::Distance(path[i].Point, end) < Recognizer::Distance(path[nearest].Point, end)) nearest = i;
  for (std::size_t i = nearest + 1; i <= nearest + chord && i < path.size(); ++i) path.push_back(path[i]);
}

// Whether every corner of `mine` but `spared` has a corner of `theirs` of its own near it:
// four corners cannot all be met by a triangle's three.
bool cornersMet(const StrokeShape& mine, const StrokeShape& theirs, int spared) {
  const auto& corners = theirs.Corners;
  std::vector<bool> taken(corners.size(), false);
  for (const auto& c : mine.Corners) {
    std::size_t nearest = corners.size();
    float nearestApart = kSamePlace;
    for (std::size_t j = 0; j < corners.size(); ++j) {
      const float apart = std::abs(corners[j].At - c.At);
      if (!taken[j] && apart <= nearestApart) nearest = j, nearestApart = apart;
    }
    if (nearest < corners.size()) {
      taken[nearest] = true;
    } else if (spared-- <= 0) {
      return false;
    }
  }
  return true;
}

float meanDegrees(const std::vector<StrokeShape::Corner>& corners) {
  float sum = 0.0f;
  for (const auto& c : corners) sum += c.Degrees;
  return sum / static_cast<float>(corners.size());
}

// A corner rounded off is no corner to cornersMet, so a rounded square has a triangle's three:
// its bends still count four, and each turns a square's 90 degrees. A template without corners
// (a circle) has bends where a hand happened to tighten it, which say nothing of its shape.
bool bendsAgree(const StrokeShape& drawn, const StrokeShape& glyph) {
  if (glyph.Corners.empty() || drawn.Bends.empty() || glyph.Bends.empty()) return true;
  if (std::abs(drawn.Turns) > kGoesRound && drawn.Bends.size() > glyph.Bends.size()) return false;
  return std::abs(meanDegrees(drawn.Bends) - meanDegrees(glyph.Bends)) <= kBendsApartDegrees;
}

}  // namespace

StrokeShape StrokeShape::Of(const PointList& points) {
  const PointList resampled = Recognizer::ResamplePoints(points, kPoints);
  StrokeShape shape;
  if (resampled.size() < 2 * (kLoose + kChord) + 1) return shape;
  PointList path(resampled.begin() + kLoose, resampled.end() - kLoose);
  float degrees = 0.0f;
  for (std::size_t i = 1; i + 1 < path.size(); ++i)
    degrees += turnBetween(minus(path[i].Point, path[i - 1].Point), minus(path[i + 1].Point, path[i].Point));
  shape.Turns = degrees / 360.0f;
  const float last = static_cast<float>(resampled.size() - 1);
  const auto at = [&](std::size_t i) { return std::min(static_cast<float>(i + kLoose) / last, 1.0f); };
  PointList round = path;
  goOnRound(round, kBendChord + kBendGap);
  shape.Bends = cornersAlong(round, kBendGap, kBendChord, kBendDegrees, at);
  goOnRound(path, kChord);
  shape.Corners = cornersAlong(path, 0, kChord, kCornerDegrees, at);
  return shape;
}

bool StrokeShape::Resembles(const StrokeShape& other) const {
  return std::abs(Turns - other.Turns) <= kTurnsApart && cornersMet(other, *this, 1) && cornersMet(*this, other, 0) &&
         bendsAgree(*this, other);
}
