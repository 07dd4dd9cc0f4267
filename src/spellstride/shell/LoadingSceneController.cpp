// The boot sequence.
#include "spellstride/shell/LoadingSceneController.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/frame_pacing.h"
#include "spellstride/shell/DataContainer.h"
#include "spellstride/shell/SceneController.h"

namespace {

constexpr float kBootSeconds = 1.0f;

}  // namespace

void LoadingSceneController::onStart() { startRoutine(Boot()); }

void LoadingSceneController::SetAndroidSettings() {
  auto& pacing = world().service<engine::FramePacing>();
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = maxFps;
  pacing.sleepTimeout = engine::FramePacing::NeverSleep;
}

void LoadingSceneController::InitSingletons() {
  // Called for its side effect: the first call finds the controller or creates a persistent one,
  // so it exists before Boot needs it.
  SceneController::instance();
  // A copy: the boot scene and its list go at the first scene change, the catalogue stays.
  DataContainer::required().data = data;
}

// The level list must be in DataContainer before LoadLevel runs, because with an empty list
// LoadLevel reloads the active scene instead of opening a level. required() throws if the
// controller was destroyed during the wait.
engine::Routine LoadingSceneController::Boot() {
  InitSingletons();
  SetAndroidSettings();
  co_await engine::WaitSeconds{kBootSeconds};
  SceneController::required().LoadLevel();
}

void LoadingSceneController::reflect(engine::Fields<LoadingSceneController>& f) {
  f.field("maxFps", &LoadingSceneController::maxFps);
  f.field("data", &LoadingSceneController::data);
}
