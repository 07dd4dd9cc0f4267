// What every analytics service hears about a level: started, finished, failed.
#pragma once

#include <cstdint>

namespace CustomAnalytics {

class IAnalyticsListener {
 public:
  virtual ~IAnalyticsListener() = default;
  // levelId is the saved level, counted from 0.
  virtual void OnLevelStart(std::int32_t levelId) = 0;
  virtual void OnLevelFinished(std::int32_t levelId) = 0;
  virtual void OnLevelFailed(std::int32_t levelId) = 0;
};

}  // namespace CustomAnalytics
