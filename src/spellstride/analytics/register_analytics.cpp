// The analytics start-up components, by the names scene files use.
#include "spellstride/analytics/register_analytics.h"

#include "engine/core/type_registry.h"
#include "spellstride/analytics/MingleAnalyticsController.h"
#include "spellstride/analytics/PylonInit.h"
#include "spellstride/analytics/Statloom_Init.h"

void registerAnalyticsTypes() {
  engine::types().component<PylonInit>("PylonInit");
  engine::types().component<MingleAnalyticsController>("MingleAnalyticsController");
  engine::types().component<Statloom_Init>("Statloom_Init");
}
