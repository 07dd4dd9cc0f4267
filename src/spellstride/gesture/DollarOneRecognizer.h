// The $1 unistroke recogniser: resample, rotate, scale and centre, then compare at the best
// rotation; the score is 1 at best and falls without bound for worse matches.
#pragma once

#include "spellstride/gesture/IRecognizer.h"
#include "spellstride/gesture/LaneWidth.h"
#include "spellstride/gesture/NormalizedTemplateCache.h"
#include "spellstride/gesture/Recognizer.h"
#include "spellstride/gesture/RotatedCandidate.h"
#include "spellstride/gesture/TemplateLanes.h"

#include <algorithm>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

// x min, y min, width, height.
struct BoundingBox {
  float X, Y, Width, Height;
};

class DollarOneRecognizer : public Recognizer, public IRecognizer {
 public:
  using Step = ::Step;

  static constexpr float Phi = 0.618034f;
  static constexpr float ThetaA = static_cast<float>(-std::numbers::pi / 4.0);
  static constexpr float ThetaB = static_cast<float>(std::numbers::pi / 4.0);
  static constexpr float DeltaTheta = static_cast<float>(std::numbers::pi / 90.0);
  // Templates are always resampled to this count, whatever n the drawing gets.
  static constexpr std::int32_t TemplatePointCount = 64;

  PointList Normalize(const PointList& points, std::int32_t n, Step step) const override;

  // The widest the machine runs by default; a wider width than that is taken as the widest.
  void SetLaneWidth(LaneWidth width) { _laneWidth = std::min(width, WidestLaneWidth()); }

  // Same result as DoRecognitionLiteral, bit for bit, with each template's normalisation
  // cached and the templates searched side by side, as many at once as the lane width.
  std::optional<RecognitionResult> DoRecognition(const PointList& points, std::int32_t n,
                                                 const std::vector<GestureTemplate>& gestureTemplates) override;
  // Every template normalised anew and every rotation made anew, step by step.
  std::optional<RecognitionResult> DoRecognitionLiteral(const PointList& points, std::int32_t n,
                                                        const std::vector<GestureTemplate>& gestureTemplates) const;

  // candidate: normalised and cut to n points (see FirstPoints). `angle` carries phi.
  RecognitionResult Recognize(const PointList& candidate, const std::vector<GestureTemplate>& templates, float size,
                              float angle) const;
  static float DistanceAtBestAngle(const PointList& points, const GestureTemplate& gestureTemplate, float thetaA,
                                   float thetaB, float deltaTheta, float angle);
  static float DistanceAtAngle(const PointList& points, const GestureTemplate& gestureTemplate, float angle);
  static float PathDistance(const PointList& a, const PointList& b);

  static PointList RotateToZero(const PointList& points);
  static PointList RotateBy(const PointList& points, float angle);
  static float IndicativeAngle(const PointList& points);
  static PointList ScaleToSquare(const PointList& points, float size);
  static BoundingBox GetBoundingBox(const PointList& points);
  static PointList TranslateToOrigin(const PointList& points);

  // 1 − distance / half the diagonal of the reference square, in double precision.
  static float ScoreOf(float distance, float size);

 private:
  // A template normalised at TemplatePointCount and cut to that count.
  PointList NormalizedTemplate(const PointList& points) const;

  std::int32_t _size = 250;
  NormalizedTemplateCache<LanePoints> _templateCache;
  LaneWidth _laneWidth = WidestLaneWidth();
  // The call's working lists, kept so their storage is reused.
  TemplateLanes _lanes;
  std::vector<TemplateLanes::Member> _taking;
  std::vector<std::optional<std::size_t>> _slots;  // per template: its place in _taking, if any
  std::vector<float> _distances;
};
