// The caster entry's fields as scenes author them.
#include "spellstride/combat/SpellData.h"

#include "engine/core/reflect_json.h"
#include "spellstride/combat/Spell.h"

void SpellData::reflect(engine::Fields<SpellData>& f) {
  f.field("Spell", &SpellData::Spell).field("spellUseEvent", &SpellData::spellUseEvent);
}
