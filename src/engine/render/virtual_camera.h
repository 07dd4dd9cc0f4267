// A virtual camera: where the real camera should be this frame. A body stage follows a target
// at an offset with damping, an aim stage looks at a target; extensions on the same object
// may change the state after each stage. The camera's brain copies the winner's result.
#pragma once

#include "engine/core/component.h"
#include "engine/render/camera_state.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Object;
class VirtualCameraExtension;

class VirtualCamera : public Component {
 public:
  int priority = 10;  // the highest live one drives the camera; ties go to the latest enabled
  Ref<Object> Follow;
  Ref<Object> LookAt;
  LensSettings lens;
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};  // world space, from the Follow target
  glm::vec3 damping{1.0f, 1.0f, 1.0f};         // seconds to cover nearly all of a gap, per axis; 0 = none
  glm::vec3 lookAtOffset{0.0f};                // world space, added to the LookAt target

  // Runs the pipeline for this frame and leaves the vcam's own transform at the result,
  // so a camera that loses its targets stays where it was.
  void updateCameraState(float deltaTime);
  const CameraState& state() const { return state_; }
  std::uint64_t activationOrder() const { return activation_; }

  void onEnable() override;
  static void reflect(Fields<VirtualCamera>& f);

 private:
  void body(CameraState& state, float deltaTime);
  void aim(CameraState& state) const;
  void afterStage(PipelineStage stage, CameraState& state, float deltaTime);

  CameraState state_;
  // The extensions on this object, looked up again only once the scene's structure changed
  // (World::structureVersion): four stages a frame asked for them each time.
  std::vector<VirtualCameraExtension*> extensions_;
  std::optional<std::uint64_t> extensionsVersion_;
  std::uint64_t activation_ = 0;
  bool snapNext_ = true;  // the first frame after enabling jumps to the target
};

}  // namespace engine
