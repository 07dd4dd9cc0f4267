// Puts the game's single-instance services back to a fresh start, for tests that run
// several worlds in one process.
#pragma once

#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"

namespace test_support {

inline void resetGameServices() {
  SceneController::resetStaticState();
  DataContainer::resetStaticState();
  UserPreferences::resetStaticState();
  GameSettings::resetStaticState();
  GlobalVariables::resetStaticState();
}

}  // namespace test_support
