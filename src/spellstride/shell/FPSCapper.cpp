// Frame rate off the display's refresh.
#include "spellstride/shell/FPSCapper.h"

#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/frame_pacing.h"

// Writes to the world's shared FramePacing service, so when several of these components awake, the
// last one decides the rate.
void FPSCapper::onAwake() {
  auto& pacing = world().service<engine::FramePacing>();
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = fps_target;
}

void FPSCapper::reflect(engine::Fields<FPSCapper>& f) { f.field("fps_target", &FPSCapper::fps_target); }
