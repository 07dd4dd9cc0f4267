// Starts the social network SDK and reports each activation of the app: at creation and
// at every resume. Its object survives scene changes so it sees every resume.
#pragma once

#include "engine/core/component.h"

class MingleAnalyticsController : public engine::Component {
 public:
  void onAwake() override;
  void onAppPause(bool paused) override;

 private:
  // Reports the activation now, or once the SDK has finished initialising.
  static void ActivateOrInitialise();
};
