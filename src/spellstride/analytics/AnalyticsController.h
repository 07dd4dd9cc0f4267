// The one door through which the level flow reports to analytics.
#pragma once

#include <cstdint>

#include "spellstride/analytics/IAnalyticsListener.h"

namespace CustomAnalytics {

class AnalyticsController {
 public:
  static void OnLevelStart(std::int32_t levelId) { listener().OnLevelStart(levelId); }
  static void OnLevelFinished(std::int32_t levelId) { listener().OnLevelFinished(levelId); }
  static void OnLevelFailed(std::int32_t levelId) { listener().OnLevelFailed(levelId); }

 private:
  // Made by the factory at the first report and kept as long as the current world.
  static IAnalyticsListener& listener();
};

}  // namespace CustomAnalytics
