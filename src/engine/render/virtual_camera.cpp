// The virtual camera's pipeline: body (follow with damping), aim (look at), then noise and
// finalize, which only extensions fill in.
#include "engine/render/virtual_camera.h"

#include "engine/core/object.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/render/camera_rig.h"
#include "engine/render/virtual_camera_extension.h"

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace engine {

namespace {

// The share of a gap to close this frame so that about 99% of it is gone after dampTime.
float dampShare(float dampTime, float deltaTime) {
  if (!(dampTime > 1e-4f)) return 1.0f;
  if (!(deltaTime > 0.0f)) return 0.0f;
  constexpr float kLn100 = 4.60517019f;
  return 1.0f - std::exp(-kLn100 * deltaTime / dampTime);
}

}  // namespace

void VirtualCamera::onEnable() {
  static std::uint64_t activations = 0;
  activation_ = ++activations;
  snapNext_ = true;
  world().service<CameraRig>();
}

void VirtualCamera::updateCameraState(float deltaTime) {
  CameraState state{transform().position(), transform().rotation(), lens};
  body(state, deltaTime);
  afterStage(PipelineStage::Body, state, deltaTime);
  aim(state);
  afterStage(PipelineStage::Aim, state, deltaTime);
  afterStage(PipelineStage::Noise, state, deltaTime);
  afterStage(PipelineStage::Finalize, state, deltaTime);
  snapNext_ = false;
  transform().setPosition(state.position);
  transform().setRotation(state.rotation);
  state_ = state;
}

void VirtualCamera::body(CameraState& state, float deltaTime) {
  const Object* target = Follow.get();
  if (!target) return;
  const glm::vec3 wanted = target->transform().position() + followOffset;
  if (snapNext_) {
    state.position = wanted;
    return;
  }
  const glm::vec3 gap = wanted - state.position;
  for (int axis = 0; axis < 3; ++axis) state.position[axis] += gap[axis] * dampShare(damping[axis], deltaTime);
}

void VirtualCamera::aim(CameraState& state) const {
  const Object* target = LookAt.get();
  if (!target) return;
  const glm::vec3 toTarget = target->transform().position() + lookAtOffset - state.position;
  if (glm::length(toTarget) < 1e-5f) return;
  const glm::vec3 dir = glm::normalize(toTarget);
  // Looking straight up or down leaves "up" undefined; fall back to the world's forward.
  const glm::vec3 up = std::fabs(glm::dot(dir, glm::vec3(0, 1, 0))) > 0.9999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  state.rotation = glm::quatLookAtLH(dir, up);
}

void VirtualCamera::afterStage(PipelineStage stage, CameraState& state, float deltaTime) {
  if (extensionsVersion_ != world().structureVersion()) {
    extensions_ = object().getComponents<VirtualCameraExtension>();
    extensionsVersion_ = world().structureVersion();
  }
  // A callback that changes the scene is seen at the next stage, as when each stage looked up.
  for (VirtualCameraExtension* ext : extensions_) {
    if (!ext->enabled()) continue;
    World::guarded(*ext, [&] { ext->postPipelineStageCallback(*this, stage, state, deltaTime); });
  }
}

void VirtualCamera::reflect(Fields<VirtualCamera>& f) {
  f.field("priority", &VirtualCamera::priority);
  f.field("Follow", &VirtualCamera::Follow);
  f.field("LookAt", &VirtualCamera::LookAt);
  f.field("lens", &VirtualCamera::lens);
  f.field("followOffset", &VirtualCamera::followOffset);
  f.field("damping", &VirtualCamera::damping);
  f.field("lookAtOffset", &VirtualCamera::lookAtOffset);
}

}  // namespace engine
