// Scene files name the configured tween "TweenAnimation".
#include "engine/tween/register_tween_types.h"

#include "engine/core/type_registry.h"
#include "engine/tween/tween_animation.h"

namespace engine {

void registerTweenTypes() { types().component<TweenAnimation>("TweenAnimation"); }

}  // namespace engine
