// The fan-out behind the facade, built on the first report in each world.
#include "spellstride/analytics/AnalyticsController.h"

#include <memory>

#include "engine/core/world.h"
#include "spellstride/analytics/AnalyticsListenerFactory.h"

namespace CustomAnalytics {
namespace {

struct Listeners {
  std::unique_ptr<IAnalyticsListener> fanOut;
};

}  // namespace

IAnalyticsListener& AnalyticsController::listener() {
  Listeners& listeners = engine::World::currentState<Listeners>();
  if (!listeners.fanOut) listeners.fanOut = AnalyticsListenerFactory::Create();
  return *listeners.fanOut;
}

}  // namespace CustomAnalytics
