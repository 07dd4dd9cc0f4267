// Wires the game's three analytics services, always all three, whatever the platform.
#pragma once

#include <memory>

#include "spellstride/analytics/AnalyticsListenersCompact.h"

namespace CustomAnalytics {

class AnalyticsListenerFactory {
 public:
  // The social network first, then game analytics, then the publisher kit.
  static std::unique_ptr<AnalyticsListenersCompact> Create();
};

}  // namespace CustomAnalytics
