// The publisher kit's listener: each report becomes a mission event numbered from 1.
#pragma once

#include "spellstride/analytics/IAnalyticsListener.h"

class PylonAnalyticsListener : public CustomAnalytics::IAnalyticsListener {
 public:
  void OnLevelStart(std::int32_t levelId) override;
  void OnLevelFinished(std::int32_t levelId) override;
  void OnLevelFailed(std::int32_t levelId) override;
};
