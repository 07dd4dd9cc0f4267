// Frame rate off the display's refresh.
#include "spellstride/shell/FPSCapper.h"

#include "engine/render/frame_pacing.h"
#include "engine/core/world.h"

void FPSCapper::onAwake() {
  auto& pacing = world().service<engine::FramePacing>();
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = fps_target;
}
