// Level loading by position in the boot list.
#include "spellstride/shell/SceneController.h"

#include "engine/core/reflect_json.h"

#include <cstdint>
#include <vector>

#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/SceneChangePanel.h"
#include "spellstride/shell/UserPreferences.h"

void SceneController::LoadScene(const std::string& sceneName) { world().loadScene(sceneName); }

std::string SceneController::GetActualSceneName() const { return world().activeSceneName(); }

void SceneController::LoadLevel() {
  UserPreferences& prefs = UserPreferences::required();
  const std::vector<SceneData>& list = DataContainer::required().data;
  if (list.empty()) {
    LoadScene(GetActualSceneName());
    return;
  }
  const std::int64_t level = prefs.playerData.level;
  const std::int64_t count = static_cast<std::int64_t>(list.size());
  std::string scene;
  // A negative level only comes from a file written outside the game: like a level past
  // the end, it starts the game again from the first level.
  if (level < 0 || level >= count) {
    scene = list.front().scene.ScenePath();
    prefs.playerData.level = 0;
    prefs.SaveLocalOrLog();
  } else {
    scene = list[static_cast<std::size_t>(level)].scene.ScenePath();
  }
  if (SceneChangePanel* panel = SceneChangePanel::instance.get()) {
    panel->MakeTransition(scene);
  } else {
    LoadScene(scene);
  }
}

void SceneController::reflect(engine::Fields<SceneController>& f) {
  f.op("LoadLevel", &SceneController::LoadLevel);
  f.op("LoadScene", &SceneController::LoadScene);
}
