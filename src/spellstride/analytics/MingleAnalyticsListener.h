// The social network's listener: level reports are accepted and nothing is sent.
#pragma once

#include "spellstride/analytics/IAnalyticsListener.h"

class MingleAnalyticsListener : public CustomAnalytics::IAnalyticsListener {
 public:
  void OnLevelStart(std::int32_t) override {}
  void OnLevelFinished(std::int32_t) override {}
  void OnLevelFailed(std::int32_t) override {}
};
