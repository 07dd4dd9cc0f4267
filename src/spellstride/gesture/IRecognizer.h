// The interface both recognisers implement, so callers can switch between $1 and $P.
#pragma once

#include "spellstride/gesture/DollarPoint.h"
#include "spellstride/gesture/GestureTemplate.h"
#include "spellstride/gesture/Step.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The best template's name (none when no template took part) and the recogniser's value:
// a score for $1 (higher is better), a distance for $P (lower is better).
struct RecognitionResult {
  std::optional<std::string> Name;
  float Value = 0.0f;
};

class IRecognizer {
 public:
  virtual ~IRecognizer() = default;

  virtual PointList Normalize(const PointList& points, std::int32_t n, Step step) const = 0;
  // No result at all (nullopt) when the drawing or a template has no point to resample:
  // the call that needed it ends without one, and nothing should be published.
  virtual std::optional<RecognitionResult> DoRecognition(const PointList& points, std::int32_t n,
                                                         const std::vector<GestureTemplate>& gestureTemplates) = 0;
};
