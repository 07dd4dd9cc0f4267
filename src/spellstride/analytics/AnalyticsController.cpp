// The fan-out behind the facade, built once on first use.
#include "spellstride/analytics/AnalyticsController.h"

#include <memory>

#include "spellstride/analytics/AnalyticsListenerFactory.h"

namespace CustomAnalytics {

IAnalyticsListener& AnalyticsController::listener() {
  static const std::unique_ptr<IAnalyticsListener> instance = AnalyticsListenerFactory::Create();
  return *instance;
}

}  // namespace CustomAnalytics
