// The order here is the order every report reaches the services.
#include "spellstride/analytics/AnalyticsListenerFactory.h"

#include "spellstride/analytics/MingleAnalyticsListener.h"
#include "spellstride/analytics/PylonAnalyticsListener.h"
#include "spellstride/analytics/StatloomListener.h"

namespace CustomAnalytics {

std::unique_ptr<AnalyticsListenersCompact> AnalyticsListenerFactory::Create() {
  auto compact = std::make_unique<AnalyticsListenersCompact>();
  compact->AddListener(std::make_unique<MingleAnalyticsListener>());
  compact->AddListener(std::make_unique<StatloomListener>());
  compact->AddListener(std::make_unique<PylonAnalyticsListener>());
  return compact;
}

}  // namespace CustomAnalytics
