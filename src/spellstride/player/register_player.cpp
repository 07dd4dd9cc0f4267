// The player's component types, by the names scene files use.
#include "spellstride/player/register_player.h"

#include "engine/core/type_registry.h"
#include "spellstride/player/CastingSpellParticle.h"
#include "spellstride/player/Hand.h"
#include "spellstride/player/HandMover.h"
#include "spellstride/player/IKBone.h"
#include "spellstride/player/JoystickInput.h"
#include "spellstride/player/MetaManager.h"
#include "spellstride/player/PlayerAnimationEvents.h"
#include "spellstride/player/PlayerController.h"
#include "spellstride/player/PlayerEnemyLocator.h"
#include "spellstride/player/PlayerHandAnimation.h"
#include "spellstride/player/PlayerHealthManager.h"

// Enters the player's components in the engine's type registry, pairing each class with the string
// that scene files use for it. The calls share the one registry returned by engine::types().
void registerPlayerTypes() {
  auto& types = engine::types();
  // The string is independent of the C++ name. Renaming a class must leave its string alone, or
  // scene files written with the old one no longer match; a new player component needs its own
  // line here.
  types.component<PlayerController>("PlayerController");
  types.component<MetaManager>("MetaManager");
  types.component<JoystickInput>("JoystickInput");
  types.component<PlayerHealthManager>("PlayerHealthManager");
  types.component<PlayerEnemyLocator>("PlayerEnemyLocator");
  types.component<PlayerHandAnimation>("PlayerHandAnimation");
  types.component<HandMover>("HandMover");
  types.component<Hand>("Hand");
  types.component<CastingSpellParticle>("CastingSpellParticle");
  types.component<IKBone>("IKBone");
  types.component<PlayerAnimationEvents>("PlayerAnimationEvents");
}
