// Copies the winning virtual camera's state onto the camera of the brain's object.
#include "engine/render/camera_brain.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_rig.h"
#include "engine/render/virtual_camera.h"

namespace engine {

// Asks the world for the CameraRig service, whose late step calls apply.
void CameraBrain::onEnable() { world().service<CameraRig>(); }

void CameraBrain::apply(VirtualCamera* winner) {
  // Set before the early return, so without a winner activeVirtualCamera() becomes null while the
  // real camera keeps its last pose and lens.
  active_ = winner ? winner->ref<VirtualCamera>() : Ref<VirtualCamera>();
  if (!winner) return;
  const CameraState& state = winner->state();
  transform().setPosition(state.position);
  transform().setRotation(state.rotation);
  // The orthographic flag is not copied, so the camera keeps its own kind of projection.
  if (Camera* camera = getComponent<Camera>()) {
    camera->fieldOfView = state.lens.fieldOfView;
    camera->orthographicSize = state.lens.orthographicSize;
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
  }
}

}  // namespace engine
