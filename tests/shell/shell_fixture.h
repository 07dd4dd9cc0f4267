// A world on tests/data/shell with a fresh data directory, every shell service reset and
// the log captured.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.h"
#include "engine/core/world.h"
#include "engine/render/register_render_types.h"
#include "engine/sdk/sdk_call_log.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/file_store.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/register_ui_types.h"
#include "spellstride/shell/DESKeySetting.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/GameSettings.h"
#include "spellstride/shell/GlobalVariables.h"
#include "spellstride/shell/SavedProgress.h"
#include "spellstride/shell/SceneController.h"
#include "spellstride/shell/UserPreferences.h"
#include "spellstride/shell/register_shell.h"

namespace shell_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    engine::registerRenderTypes();
    engine::registerUITypes();
    engine::registerTweenTypes();
    registerShellTypes();
    engine::setDataDirectory(dir_.path());
  }
  ~ShellTest() override { engine::setDataDirectory({}); }

  std::filesystem::path SaveFile() const { return userPreferencesPath(dir_.path()); }
  void WriteSave(PlayerData data) { savePlayerData(SaveFile(), DefaultDESKey, data); }
  std::optional<PlayerData> ReadSave() const { return loadPlayerData(SaveFile(), DefaultDESKey); }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world_.step(kFrame);
  }
  // Steps until `done` holds, for at most `seconds` of game time; the game time it took.
  template <class Done>
  double StepUntil(Done done, double seconds) {
    const double start = world_.clock().time;
    while (!done() && world_.clock().time - start < seconds) world_.step(kFrame);
    return world_.clock().time - start;
  }

  // Declared first so the world, and every service in it, goes before the directory.
  test_support::TempDir dir_;
  engine::LogCapture log_;
  engine::World world_{std::string(SPELLSTRIDE_TEST_DATA_DIR) + "/shell"};
};

}  // namespace shell_test
