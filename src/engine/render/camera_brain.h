// Sits on the real camera: each late step it takes the pose and lens of the highest-priority
// live virtual camera.
#pragma once

#include "engine/core/component.h"

namespace engine {

class VirtualCamera;
class Camera;

class CameraBrain : public Component {
 public:
  // The virtual camera that drove the camera on the last late step, or null.
  VirtualCamera* activeVirtualCamera() const { return active_.get(); }

  // Called by the rig once every virtual camera has run its pipeline.
  void apply(VirtualCamera* winner);

  void onEnable() override;

 private:
  Ref<VirtualCamera> active_;
};

}  // namespace engine
