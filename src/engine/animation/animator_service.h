// The animator service: runs every enabled animator in the frame loop's animation stage,
// states and clip events first, then the IK pass.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/service.h"

#include <vector>

namespace engine {

class Animator;

class AnimatorService : public Service {
 public:
  void add(Animator& animator);
  void remove(Animator& animator);

  void animate(World& world) override;

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
