// The player's component types, by the names scene files use.
#include "spellstride/player/register_player.h"

#include "engine/core/type_registry.h"
#include "spellstride/combat/FailedCastFlash.h"
#include "spellstride/combat/InkAnswer.h"
#include "spellstride/combat/GlyphHintTrace.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/combat/UISpellCast.h"
#include "spellstride/combat/UISpellTimeRing.h"
#include "spellstride/combat/UISpell_Image.h"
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

void registerPlayerTypes() {
  auto& types = engine::types();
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
  types.component<SpellCaster>("SpellCaster");
  types.component<UISpellCast>("UISpellCast");
  types.component<UISpellTimeRing>("UISpellTimeRing");
  types.component<GlyphHintTrace>("GlyphHintTrace");
  types.component<FailedCastFlash>("FailedCastFlash");
  types.component<InkAnswer>("InkAnswer");
  types.component<UISpell_Image>("UISpell_Image");
}
