// Keeps the virtual camera's sideways position inside a range, after the stage that places
// the camera's body; aiming and the other coordinates are left alone.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/virtual_camera_extension.h"

class LockCameraX : public engine::VirtualCameraExtension {
 public:
  glm::vec2 xRange{0.0f, 0.0f};  // minimum, maximum world X

  void postPipelineStageCallback(engine::VirtualCamera& vcam, engine::PipelineStage stage, engine::CameraState& state,
                                 float deltaTime) override;

  static void reflect(engine::Fields<LockCameraX>& f);
};
