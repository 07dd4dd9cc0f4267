// A world for whole runs of the game from its boot scene: every game type registered, a fresh
// data directory, the persistent services and the SDK log reset, the console quiet.
#pragma once

#include "../support/game_services.h"
#include "../support/temp_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"

#include <gtest/gtest.h>

namespace e2e_test {

class AutoplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
    engine::setDataDirectory(dataDir.path());
    engine::sdk_log::clear();
    test_support::resetGameServices();
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  test_support::TempDir dataDir;
  engine::World world;
};

}  // namespace e2e_test
