// A component beside a virtual camera that adjusts the camera's result after each pipeline stage
// (clamping a coordinate, setting the lens...). The rig calls it; it never runs on its own.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera_state.h"

namespace engine {

class VirtualCamera;

class VirtualCameraExtension : public Component {
 public:
  virtual void postPipelineStageCallback(VirtualCamera& vcam, PipelineStage stage, CameraState& state,
                                         float deltaTime) = 0;
};

}  // namespace engine
