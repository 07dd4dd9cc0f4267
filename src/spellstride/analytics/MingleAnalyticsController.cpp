// Activation reports to the social network SDK.
#include "spellstride/analytics/MingleAnalyticsController.h"

#include "engine/core/world.h"
#include "engine/sdk/social_events.h"

// Creation and resume share one path, which activates at once if the SDK is initialised and
// otherwise leaves activation to the callback given to initialize.
void MingleAnalyticsController::onAwake() {
  world().makePersistent(object());
  ActivateOrInitialise();
}

void MingleAnalyticsController::onAppPause(bool paused) {
  // Going into a pause reports nothing.
  if (!paused) ActivateOrInitialise();
}

void MingleAnalyticsController::ActivateOrInitialise() {
  if (engine::social_events::isInitialized()) {
    engine::social_events::activateApp();
  } else {
    engine::social_events::initialize([] { engine::social_events::activateApp(); });
  }
}
