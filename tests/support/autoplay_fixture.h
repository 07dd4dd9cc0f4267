// A world for whole runs of the game from its boot scene: every game type registered, a fresh
// data directory, the persistent services and the SDK log reset, the console quiet.
#pragma once

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "spellstride/register_types.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace test_support {

class AutoplayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    engine::log::setConsoleEnabled(false);
    engine::setDataDirectory(dataDir.path());
  }
  void TearDown() override {
    engine::setDataDirectory({});
    engine::log::setConsoleEnabled(true);
  }

  TempDir dataDir;
  engine::World world;
};

}  // namespace test_support
