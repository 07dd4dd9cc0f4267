// The game-analytics service's listener: level reports are accepted and nothing is sent.
#pragma once

#include <string_view>

#include "spellstride/analytics/IAnalyticsListener.h"

namespace CustomAnalytics {

class StatloomListener : public IAnalyticsListener {
 public:
  void OnLevelStart(std::int32_t) override {}
  void OnLevelFinished(std::int32_t) override {}
  void OnLevelFailed(std::int32_t) override {}

 private:
  // The service's name for a level, kept for when its reports are switched on.
  [[maybe_unused]] static constexpr std::string_view LEVEL_FORMAT = "level_{0}";
};

}  // namespace CustomAnalytics
