// The clamp. The minimum is tested first, so a range whose minimum is above its maximum
// gives the minimum below it and the maximum everywhere else.
#include "spellstride/shell/LockCameraX.h"

#include "engine/core/reflect_json.h"

void LockCameraX::postPipelineStageCallback(engine::VirtualCamera&, engine::PipelineStage stage,
                                            engine::CameraState& state, float) {
  if (stage != engine::PipelineStage::Body) return;
  float& x = state.position.x;
  if (x < xRange.x) {
    x = xRange.x;
  } else if (x > xRange.y) {
    x = xRange.y;
  }
}

void LockCameraX::reflect(engine::Fields<LockCameraX>& f) { f.field("xRange", &LockCameraX::xRange); }
