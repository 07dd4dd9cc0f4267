// The animation stage over the enabled animators.
#include "engine/animation/animator_service.h"

#include "engine/animation/animator.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void AnimatorService::add(Animator& animator) {
  if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
    animators_.push_back(animator.ref<Animator>());
}

void AnimatorService::remove(Animator& animator) {
  std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimatorService::animate(World& world) {
  const float dt = world.clock().deltaTime;
  // Events may enable, disable or create animators: walk a copy, and skip the ones gone.
  const auto animators = animators_;
  for (const auto& a : animators)
    if (Animator* animator = a.get(); animator && animator->isActiveAndEnabled())
      World::guarded(*animator, [&] { animator->updateStates(dt); });
  for (const auto& a : animators)
    if (Animator* animator = a.get(); animator && animator->isActiveAndEnabled())
      World::guarded(*animator, [&] { animator->runIKPass(); });
}

}  // namespace engine
