// Running the virtual cameras and feeding the brains.
#include "engine/render/camera_rig.h"

#include "engine/core/world.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

namespace engine {

VirtualCamera* CameraRig::winner(World& world) {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : world.findAll<VirtualCamera>()) {
    if (!v->isActiveAndEnabled()) continue;
    // With priorities 5, 10 and 10, the later activated of the two tens wins, whatever order
    // findAll returns them in.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationOrder() > best->activationOrder()))
      best = v;
  }
  return best;
}

void CameraRig::lateStep(World& world) {
  const float dt = world.clock().deltaTime;
  for (VirtualCamera* v : world.findAll<VirtualCamera>())
    if (v->isActiveAndEnabled()) World::guarded(*v, [&] { v->updateCameraState(dt); });
  // Picked after all the updates, so a priority changed during one counts in the same frame and
  // the brains copy freshly computed states.
  VirtualCamera* best = winner(world);
  for (CameraBrain* brain : world.findAll<CameraBrain>())
    if (brain->isActiveAndEnabled()) World::guarded(*brain, [&] { brain->apply(best); });
}

}  // namespace engine
