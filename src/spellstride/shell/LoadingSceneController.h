// The boot scene's component: frame pacing, the persistent services and the level list,
// then, one second later, the saved level.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "spellstride/shell/SceneData.h"

class LoadingSceneController : public engine::Component {
 public:
  std::int32_t maxFps = 120;
  // Every level scene in play order.
  std::vector<SceneData> data;

  void onStart() override;

  static void reflect(engine::Fields<LoadingSceneController>& f);

 private:
  // Runs on every platform, despite the name: the settings suit any device.
  void SetAndroidSettings();
  void InitSingletons();
  engine::Routine Boot();
};
