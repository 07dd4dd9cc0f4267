// The $1 recogniser: the normalisation stages, the rotation search and both recognition paths.
#include "spellstride/gesture/DollarOneRecognizer.h"

#include "spellstride/gesture/GoldenSectionSearch.h"
#include "spellstride/gesture/RotatedCandidate.h"
#include "spellstride/gesture/Rotation.h"

#include <cmath>

namespace {

// The template of the smallest distance, the earlier one on a tie; a distance that is not
// a number never wins. distanceTo(k) gives none for a template that does not take part.
template <class DistanceTo>
RecognitionResult BestOf(const std::vector<GestureTemplate>& templates, float size, DistanceTo&& distanceTo) {
  // If nothing beats this start value, the name stays empty and the score is computed from
  // MaxFloat itself.
  float best = Recognizer::MaxFloat;
  std::optional<std::string> name;
  for (std::size_t k = 0; k < templates.size(); ++k) {
    const std::optional<float> d = distanceTo(k);
    // The strict comparison keeps the earlier template on a tie and is false for NaN.
    if (d && *d < best) {
      best = *d;
      name = templates[k].Name;
    }
  }
  return {name, DollarOneRecognizer::ScoreOf(best, size)};
}

}  // namespace

PointList DollarOneRecognizer::Normalize(const PointList& points, std::int32_t n, Step step) const {
  // Every stage runs whatever is asked for; none touches the caller's points.
  PointList resampled = ResamplePoints(points, n);
  // The order matters: the angle must be taken before the axes are stretched separately, since
  // stretching changes it. Centring comes last because scaling moves the centroid.
  PointList rotated = RotateToZero(resampled);
  PointList scaled = ScaleToSquare(rotated, static_cast<float>(_size));
  PointList translated = TranslateToOrigin(scaled);
  switch (step) {
    case Step::RAW: return points;
    case Step::RESAMPLED: return resampled;
    case Step::ROTATED: return rotated;
    case Step::SCALED: return scaled;
    default: return translated;
  }
}

// Shared by both recognition paths, so the cached and the fresh template go through identical
// steps and the results can agree bit for bit.
PointList DollarOneRecognizer::NormalizedTemplate(const PointList& points) const {
  return FirstPoints(Normalize(points, TemplatePointCount, Step::TRANSLATED), TemplatePointCount);
}

// The plain reference for DoRecognition: it keeps no state between calls, so a change to the
// matching rules has to be made in both.
std::optional<RecognitionResult> DollarOneRecognizer::DoRecognitionLiteral(
    const PointList& points, std::int32_t n, const std::vector<GestureTemplate>& gestureTemplates) const {
  if (AnyEmpty(points, gestureTemplates)) return std::nullopt;
  const PointList candidate = FirstPoints(Normalize(points, n, Step::TRANSLATED), n);
  return Recognize(candidate, gestureTemplates, static_cast<float>(_size), Phi);
}

RecognitionResult DollarOneRecognizer::Recognize(const PointList& candidate,
                                                 const std::vector<GestureTemplate>& templates, float size,
                                                 float angle) const {
  return BestOf(templates, size, [&](std::size_t k) -> std::optional<float> {
    const GestureTemplate& t = templates[k];
    // Resampling ends at n or n + 1 points by float error alone; comparing both sides on
    // their first n points lets every template take part instead of about two thirds.
    const GestureTemplate normalized(t.Name, NormalizedTemplate(*t.Points));
    // PathDistance walks both lists by the candidate's count, so lists of unequal length must not
    // reach it.
    if (normalized.Points->size() != candidate.size()) return std::nullopt;
    // Searches from -45 to +45 degrees with a tolerance of 2 degrees.
    return DistanceAtBestAngle(candidate, normalized, ThetaA, ThetaB, DeltaTheta, angle);
  });
}

// Works in three passes: collect the templates that can be compared, search them together, then
// pick the winner in list order through the same BestOf as the literal path.
std::optional<RecognitionResult> DollarOneRecognizer::DoRecognition(
    const PointList& points, std::int32_t n, const std::vector<GestureTemplate>& gestureTemplates) {
  if (AnyEmpty(points, gestureTemplates)) return std::nullopt;
  const PointList candidate = FirstPoints(Normalize(points, n, Step::TRANSLATED), n);
  RotatedCandidate rotations(candidate);
  // Only the templates of the drawing's count take part; they go to the lanes in list order.
  _taking.clear();
  // Clears every slot, so no place from an earlier call survives for a template that is skipped
  // now.
  _slots.assign(gestureTemplates.size(), std::nullopt);
  for (std::size_t k = 0; k < gestureTemplates.size(); ++k) {
    // The entry's address goes into _taking below, so cached entries must stay where they are
    // until the search is over.
    const LanePoints& normalized = _templateCache.Get(
        gestureTemplates[k].Points, TemplatePointCount,
        [this](const PointList& raw, std::int32_t) { return LanePoints::Of(NormalizedTemplate(raw)); });
    if (normalized.count != candidate.size()) continue;
    // Read before the push, the size is the place the template is about to get. If templates 0 and
    // 2 of three take part, the slots are 0, none, 1.
    _slots[k] = _taking.size();
    _taking.push_back({&gestureTemplates[k].Points, &normalized});
  }
  _lanes.Search(rotations, _taking, _laneWidth, _distances);
  const RecognitionResult result =
      BestOf(gestureTemplates, static_cast<float>(_size), [&](std::size_t k) -> std::optional<float> {
        if (!_slots[k]) return std::nullopt;
        // _distances follows the order of _taking, not of the template list, hence the step
        // through the slot.
        return _distances[*_slots[k]];
      });
  // Trimming has to wait until here, because _taking points into the cache during the search.
  _templateCache.Trim(gestureTemplates.size());
  return result;
}

// The divisor is negative, so the sum really subtracts. For size 250 half the diagonal is about
// 176.78: distance 0 scores 1, 176.78 scores 0 and 353.55 scores -1.
float DollarOneRecognizer::ScoreOf(float distance, float size) {
  const double halfDiagonal = std::sqrt(static_cast<double>(2.0f * size * size)) * -0.5;
  return static_cast<float>(1.0 + static_cast<double>(distance) / halfDiagonal);
}

// Expects both lists normalised already; only the drawing is turned, the template stays fixed.
float DollarOneRecognizer::DistanceAtBestAngle(const PointList& points, const GestureTemplate& gestureTemplate,
                                               float thetaA, float thetaB, float deltaTheta, float angle) {
  return GoldenSectionMinimum(thetaA, thetaB, deltaTheta, angle,
                              [&](float a) { return DistanceAtAngle(points, gestureTemplate, a); });
}

float DollarOneRecognizer::DistanceAtAngle(const PointList& points, const GestureTemplate& gestureTemplate,
                                           float angle) {
  return PathDistance(RotateBy(points, angle), *gestureTemplate.Points);
}

// Mean distance between points of equal index, so b needs at least as many points as a. An empty a
// gives 0 / 0, a NaN that BestOf passes over.
float DollarOneRecognizer::PathDistance(const PointList& a, const PointList& b) {
  float d = 0.0f;
  for (std::size_t i = 0; i < a.size(); ++i) d += Distance(a[i].Point, b[i].Point);
  return d / static_cast<float>(a.size());
}

// The direction from the centroid to the first point, in radians. The list must not be empty, as
// front() is read; RotateToZero checks that first.
float DollarOneRecognizer::IndicativeAngle(const PointList& points) {
  const Float2 c = GetCentroid(points);
  const float dy = points.front().Point.y - c.y;
  const float dx = points.front().Point.x - c.x;
  return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
}

PointList DollarOneRecognizer::RotateToZero(const PointList& points) {
  if (points.empty()) return {};
  // Turning back by the indicative angle puts the first point level with the centroid, on its
  // right. A first point straight above it has angle pi/2 and is turned by -pi/2.
  return RotateBy(points, -IndicativeAngle(points));
}

// Turns about the centroid, so the centre stays in place up to rounding. Stroke indices are reset
// to 0, as in the later stages.
PointList DollarOneRecognizer::RotateBy(const PointList& points, float angle) {
  const Float2 c = GetCentroid(points);
  const Rotation rotation = Rotation::Of(angle);
  PointList rotated;
  rotated.reserve(points.size());
  for (const DollarPoint& p : points) {
    const Float2 turned = rotation.Turn(c, p.Point.x - c.x, p.Point.y - c.y);
    rotated.emplace_back(turned.x, turned.y, 0);
  }
  return rotated;
}

BoundingBox DollarOneRecognizer::GetBoundingBox(const PointList& points) {
  const PointExtent e = GetExtent(points);
  return {e.MinX, e.MinY, e.MaxX - e.MinX, e.MaxY - e.MinY};
}

// The box's minimum is not subtracted, so positions scale about the origin: x from 50 to 150 at
// size 250 becomes 125 to 375. TranslateToOrigin then removes the offset.
PointList DollarOneRecognizer::ScaleToSquare(const PointList& points, float size) {
  const BoundingBox box = GetBoundingBox(points);
  PointList scaled;
  scaled.reserve(points.size());
  // Each axis is stretched to `size` on its own; a flat drawing divides by (almost) zero.
  for (const DollarPoint& p : points)
    scaled.emplace_back(p.Point.x * size / box.Width, p.Point.y * size / box.Height, 0);
  return scaled;
}

PointList DollarOneRecognizer::TranslateToOrigin(const PointList& points) {
  const Float2 c = GetCentroid(points);
  PointList translated;
  translated.reserve(points.size());
  for (const DollarPoint& p : points) translated.emplace_back(p.Point.x - c.x, p.Point.y - c.y, 0);
  return translated;
}
