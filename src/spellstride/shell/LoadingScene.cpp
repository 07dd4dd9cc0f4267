// Frame pacing for the loading screen, then the saved level.
#include "spellstride/shell/LoadingScene.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/frame_pacing.h"
#include "spellstride/shell/UserPreferences.h"

void LoadingScene::onStart() {
  auto& pacing = world().service<engine::FramePacing>();
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = 60;
  pacing.sleepTimeout = engine::FramePacing::NeverSleep;
  startRoutine(LoadSequence());
}

// The saved level is read after the end-of-frame wait, not when the routine starts, so a change
// made to it during the first frame still counts. The catalogue is passed as a plain pointer, and
// this component's shared field keeps owning it.
engine::Routine LoadingScene::LoadSequence() {
  co_await engine::EndOfFrame{};
  ::LevelContainer::StartLevel(LevelContainer.get(), *this, UserPreferences::required().playerData.level);
  co_await engine::NextFrame{};
}

void LoadingScene::reflect(engine::Fields<LoadingScene>& f) {
  f.field("LevelContainer", &LoadingScene::LevelContainer, engine::Required);
}
