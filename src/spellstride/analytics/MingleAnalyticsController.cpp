// Activation reports to the social network SDK.
#include "spellstride/analytics/MingleAnalyticsController.h"

#include "platform/sdk/social_events.h"
#include "platform/world.h"

void MingleAnalyticsController::onAwake() {
  world().makePersistent(object());
  ActivateOrInitialise();
}

void MingleAnalyticsController::onAppPause(bool paused) {
  if (!paused) ActivateOrInitialise();
}

void MingleAnalyticsController::ActivateOrInitialise() {
  if (engine::social_events::is_initialized()) {
    engine::social_events::activate_app();
  } else {
    engine::social_events::initialize([] { engine::social_events::activate_app(); });
  }
}
