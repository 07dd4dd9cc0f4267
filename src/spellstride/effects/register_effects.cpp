// One line per type.
#include "spellstride/effects/register_effects.h"

#include "engine/core/type_registry.h"
#include "spellstride/effects/BarrierBubble.h"
#include "spellstride/effects/BoltEffects.h"
#include "spellstride/effects/KillFlash.h"
#include "spellstride/effects/PlayerMomentEffects.h"
#include "spellstride/effects/ScreenFlash.h"

// Scene files that use these effects depend on this having run before they load.
void registerEffectsTypes() {
  auto& types = engine::types();
  // The string is the name scene files refer to, so it has to stay the same even if the class is
  // renamed.
  types.component<BoltEffects>("BoltEffects");
  types.component<KillFlash>("KillFlash");
  types.component<BarrierBubble>("BarrierBubble");
  types.component<PlayerMomentEffects>("PlayerMomentEffects");
  types.component<ScreenFlash>("ScreenFlash");
}
