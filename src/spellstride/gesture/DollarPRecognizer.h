// The $P point-cloud recogniser: resample, scale into a unit box and centre, then match the
// two clouds greedily from several starting points; the value is a distance, 0 at best.
#pragma once

#include "spellstride/gesture/IRecognizer.h"
#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/NormalizedTemplateCache.h"
#include "spellstride/gesture/Recognizer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class DollarPRecognizer : public Recognizer, public IRecognizer {
 public:
  // Receives error lines (a list shorter than n read out of range); the engine log is
  // wired in by whoever owns the recogniser.
  using ErrorLog = std::function<void(std::string_view)>;

  DollarPRecognizer() = default;
  explicit DollarPRecognizer(ErrorLog errorLog) : _errorLog(std::move(errorLog)) {}

  PointList Normalize(const PointList& points, std::int32_t n, Step step) const override;

  // How wide the matcher's nearest-point search runs; as DollarOneRecognizer's.
  void SetLaneWidth(LaneWidth width) { _laneWidth = std::min(width, WidestLaneWidth()); }

  // Same result as DoRecognitionLiteral, bit for bit (and the same error lines), with each
  // template's normalisation cached and the matches that cannot win cut short.
  std::optional<RecognitionResult> DoRecognition(const PointList& points, std::int32_t n,
                                                 const std::vector<GestureTemplate>& gestureTemplates) override;
  std::optional<RecognitionResult> DoRecognitionLiteral(const PointList& points, std::int32_t n,
                                                        const std::vector<GestureTemplate>& gestureTemplates) const;

  float GreedyCloudMatch(const PointList& points, const PointList& templatePoints, std::int32_t n) const;
  float CloudDistance(const PointList& points, const PointList& templatePoints, std::int32_t n,
                      std::int32_t start) const;

  static PointList Scale(const PointList& resampled);
  static PointList TranslateToOrigin(const PointList& points);

  // ⌊√n⌋: every how many points a match starts.
  static std::int32_t StartStep(std::int32_t n);

 private:
  float PartialSum(std::string_view list, std::int64_t index, std::size_t size, float sum) const;

  ErrorLog _errorLog;
  NormalizedTemplateCache<PointList> _templateCache;
  LaneWidth _laneWidth = WidestLaneWidth();
};
