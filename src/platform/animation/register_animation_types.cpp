// Scenes name "Animator"; controller files are of type "AnimatorController".
#include "platform/animation/register_animation_types.h"

#include "platform/animation/animator.h"
#include "platform/type_registry.h"

namespace engine {

void registerAnimationTypes() {
  types().component<Animator>("Animator");
  types().asset<AnimatorController>("AnimatorController");
}

}  // namespace engine
