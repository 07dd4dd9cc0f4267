// The casting side's component types, by the names scene files use.
#include "spellstride/combat/register_combat.h"

#include "engine/core/type_registry.h"
#include "spellstride/combat/BarrierManager.h"
#include "spellstride/combat/FailedCastFlash.h"
#include "spellstride/combat/GlyphHintTrace.h"
#include "spellstride/combat/InkAnswer.h"
#include "spellstride/combat/ParabolaThrow.h"
#include "spellstride/combat/SpellCaster.h"
#include "spellstride/combat/UISpellCast.h"
#include "spellstride/combat/UISpellTimeRing.h"
#include "spellstride/combat/UISpell_Image.h"

// Enters the casting side's components in the engine's type registry, pairing a C++ class with the
// string that scene files use for it. The two match today, but the string is what saved scenes
// hold, so renaming a class should leave it alone, and a new component needs its own line here.
void registerCombatTypes() {
  auto& types = engine::types();
  types.component<ParabolaThrow>("ParabolaThrow");
  types.component<BarrierManager>("BarrierManager");
  types.component<SpellCaster>("SpellCaster");
  types.component<UISpellCast>("UISpellCast");
  types.component<UISpellTimeRing>("UISpellTimeRing");
  types.component<GlyphHintTrace>("GlyphHintTrace");
  types.component<FailedCastFlash>("FailedCastFlash");
  types.component<InkAnswer>("InkAnswer");
  types.component<UISpell_Image>("UISpell_Image");
}
