// Scene files name the configured tween "TweenAnimation".
#include "platform/tween/register_tween_types.h"

#include "platform/tween/tween_animation.h"
#include "platform/type_registry.h"

namespace engine {

void registerTweenTypes() { types().component<TweenAnimation>("TweenAnimation"); }

}  // namespace engine
