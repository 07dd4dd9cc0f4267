// The rig's late step: every live virtual camera runs its pipeline, then every brain takes
// the highest-priority one. Late, so the targets have already moved this frame.
#pragma once

#include "engine/core/service.h"

namespace engine {

class VirtualCamera;

class CameraRig : public Service {
 public:
  void lateStep(World& world) override;

  // The live virtual camera with the highest priority (the latest enabled among equals).
  static VirtualCamera* winner(World& world);
};

}  // namespace engine
