// The $P recogniser: its normalisation, the greedy cloud distance and both recognition paths.
#include "spellstride/gesture/DollarPRecognizer.h"

#include "spellstride/gesture/PointCloudMatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// Compares drawings as clouds of points, whatever order they were drawn in. Normalize resamples,
// scales and centres; GreedyCloudMatch then takes the smallest CloudDistance over several starts
// and both directions. The literal path does this for each template in turn. DoRecognition caches
// the normalised templates, sorts them by a lower bound and stops once no remaining one can win,
// so both paths must keep the same tie rule: the earlier template wins.
PointList DollarPRecognizer::Normalize(const PointList& points, std::int32_t n, Step step) const {
  PointList resampled = ResamplePoints(points, n);
  PointList scaled = Scale(resampled);
  PointList translated = TranslateToOrigin(scaled);
  switch (step) {
    case Step::RAW: return points;
    case Step::RESAMPLED: return resampled;
    case Step::SCALED: return scaled;
    case Step::TRANSLATED: return translated;
    default: return {DollarPoint(0.0f, 0.0f, 0)};  // there is no rotation stage
  }
}

// Divides both axes by the longer side, which keeps the proportions: a 200 by 100 drawing becomes
// 1 by 0.5. Stroke indices are carried along.
PointList DollarPRecognizer::Scale(const PointList& resampled) {
  const PointExtent e = GetExtent(resampled);
  const float width = e.MaxX - e.MinX;
  const float height = e.MaxY - e.MinY;
  const float s = width > height ? width : height;
  PointList scaled;
  scaled.reserve(resampled.size());
  for (const DollarPoint& p : resampled)
    scaled.emplace_back((p.Point.x - e.MinX) / s, (p.Point.y - e.MinY) / s, p.StrokeIndex);
  return scaled;
}

PointList DollarPRecognizer::TranslateToOrigin(const PointList& points) {
  const Float2 c = GetCentroid(points);
  PointList translated;
  translated.reserve(points.size());
  for (const DollarPoint& p : points) translated.emplace_back(p.Point.x - c.x, p.Point.y - c.y, p.StrokeIndex);
  return translated;
}

// For n = 64 this is 8, for n = 32 it is 5. Any n of at least 1 gives at least 1, which the loop
// in GreedyCloudMatch needs to advance.
std::int32_t DollarPRecognizer::StartStep(std::int32_t n) {
  return static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<double>(n))));
}

std::optional<RecognitionResult> DollarPRecognizer::DoRecognitionLiteral(
    const PointList& points, std::int32_t n, const std::vector<GestureTemplate>& gestureTemplates) const {
  if (AnyEmpty(points, gestureTemplates)) return std::nullopt;
  const PointList candidate = Normalize(points, n, Step::TRANSLATED);
  RecognitionResult result{std::nullopt, std::numeric_limits<float>::infinity()};
  for (const GestureTemplate& t : gestureTemplates) {
    const float d = GreedyCloudMatch(candidate, Normalize(*t.Points, n, Step::TRANSLATED), n);
    // Strictly smaller, so the first template in the list keeps a tie.
    if (d < result.Value) result = {t.Name, d};
  }
  return result;
}

std::optional<RecognitionResult> DollarPRecognizer::DoRecognition(
    const PointList& points, std::int32_t n, const std::vector<GestureTemplate>& gestureTemplates) {
  if (AnyEmpty(points, gestureTemplates)) return std::nullopt;
  const PointList candidate = Normalize(points, n, Step::TRANSLATED);
  // n >= 1 is tested first, so a negative n never reaches the unsigned cast.
  const auto isFull = [n](const PointList& list) { return n >= 1 && list.size() >= static_cast<std::size_t>(n); };
  std::optional<PointCloudMatcher> matcher;
  // Stays empty when the drawing itself is too short; every template then takes the exact route
  // below.
  if (isFull(candidate)) matcher.emplace(candidate, n, _laneWidth);

  // First in list order, so that error lines come out as the literal path writes them: the
  // exact value of every template too short for the matcher, a lower bound of the others.
  struct Entry {
    // The full distance when exact is set, otherwise a lower bound that Match still has to
    // resolve.
    float value;
    bool exact;
    std::size_t index;
    // Points into the template cache, so it holds only until the cache is trimmed.
    const PointList* points;
  };
  std::vector<Entry> entries;
  entries.reserve(gestureTemplates.size());
  for (std::size_t k = 0; k < gestureTemplates.size(); ++k) {
    const PointList& normalized = _templateCache.Get(
        gestureTemplates[k].Points, n,
        [this](const PointList& raw, std::int32_t count) { return Normalize(raw, count, Step::TRANSLATED); });
    if (matcher && isFull(normalized))
      entries.push_back({matcher->Bound(normalized, k), false, k, &normalized});
    else
      entries.push_back({GreedyCloudMatch(candidate, normalized, n), true, k, &normalized});
  }

  // Then the most promising first, so the best so far soon cuts the others short. The result
  // is the earliest template at the smallest distance, in whatever order they are visited.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // The index settles equal values, so the visiting order is fully determined.
    return a.value < b.value || (a.value == b.value && a.index < b.index);
  });
  float best = std::numeric_limits<float>::infinity();
  // One past the last index means no winner yet, and makes winsTies true for the first entry.
  std::size_t bestIndex = gestureTemplates.size();
  for (const Entry& e : entries) {
    // Sorting has broken up the list order, so the tie rule is restored here: with the best at 0.5
    // from template 3, an equal 0.5 from template 1 replaces it, but one from template 5 does not.
    const bool winsTies = e.index < bestIndex;
    // A bound that cannot win means no later entry can either.
    if (!PointCloudMatcher::Beats(e.value, best, winsTies)) break;
    // Match is given the best so far so that it can give up early on a template that cannot beat
    // it.
    const float d = e.exact ? e.value : matcher->Match(*e.points, e.index, best, winsTies);
    if (PointCloudMatcher::Beats(d, best, winsTies)) {
      best = d;
      bestIndex = e.index;
    }
  }
  // Only now are the entries' pointers no longer needed, so trimming must not move above the loop.
  _templateCache.Trim(gestureTemplates.size());
  if (bestIndex == gestureTemplates.size()) return RecognitionResult{std::nullopt, best};
  return RecognitionResult{gestureTemplates[bestIndex].Name, best};
}

// For n = 64 the starts are 0, 8, up to 56, which makes 16 cloud distances. Below n = 1 there is
// nothing to compare and MaxFloat comes back.
float DollarPRecognizer::GreedyCloudMatch(const PointList& points, const PointList& templatePoints,
                                          std::int32_t n) const {
  float min = MaxFloat;
  if (n < 1) return min;
  const std::int64_t step = StartStep(n);
  for (std::int64_t start = 0; start < n; start += step) {
    const float d1 = CloudDistance(points, templatePoints, n, static_cast<std::int32_t>(start));
    // The swapped call can differ, because the greedy choice and the weights follow the first
    // list.
    const float d2 = CloudDistance(templatePoints, points, n, static_cast<std::int32_t>(start));
    if (d1 < min) min = d1;
    if (d2 < min) min = d2;
  }
  return min;
}

// Lets CloudDistance end early without throwing: reports the bad index if a log was supplied and
// hands back the sum gathered so far.
float DollarPRecognizer::PartialSum(std::string_view list, std::int64_t index, std::size_t size, float sum) const {
  if (_errorLog)
    _errorLog("DollarPRecognizer.CloudDistance: " + std::string(list) + " index " + std::to_string(index) +
              " is out of range for a list of " + std::to_string(size) + " points; the distance is the partial sum " +
              std::to_string(sum));
  return sum;
}

// Starting at start and going round once, pairs each point with the nearest template point still
// free and adds up the weighted distances. Early choices are never revised, so the result depends
// on the start.
float DollarPRecognizer::CloudDistance(const PointList& points, const PointList& templatePoints, std::int32_t n,
                                       std::int32_t start) const {
  if (start < 0 || start >= n) return PartialSum("start", start, static_cast<std::size_t>(std::max(n, 0)), 0.0f);
  std::vector<char> matched(static_cast<std::size_t>(n), 0);
  float sum = 0.0f;
  std::int64_t i = start;
  do {
    // Checked on each step, since the walk runs to n whatever the list's real length.
    if (static_cast<std::size_t>(i) >= points.size()) return PartialSum("points", i, points.size(), sum);
    std::int64_t index = 0;
    float min = MaxFloat;
    for (std::int64_t j = 0; j < n; ++j) {
      if (matched[j]) continue;
      if (static_cast<std::size_t>(j) >= templatePoints.size())
        return PartialSum("templatePoints", j, templatePoints.size(), sum);
      const float d = Distance(points[i].Point, templatePoints[j].Point);
      if (d < min) {
        min = d;
        index = j;
      }
    }
    // Takes the template point out of play, so each one is used at most once.
    matched[index] = 1;
    // Early pairs count more, having had the widest choice. With n = 4 and start 2, points 2, 3,
    // 0, 1 weigh 1, 0.75, 0.5, 0.25; adding n keeps the remainder from going negative after the
    // wrap.
    const float weight = 1.0f - static_cast<float>((i - start + n) % n) / static_cast<float>(n);
    sum += weight * min;
    i = (i + 1) % n;
  } while (i != start);
  return sum;
}
