// Scenes name "Animator"; controller files are of type "AnimatorController".
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animator.h"
#include "engine/core/type_registry.h"

namespace engine {

void registerAnimationTypes() {
  types().component<Animator>("Animator");
  types().asset<AnimatorController>("AnimatorController");
}

}  // namespace engine
