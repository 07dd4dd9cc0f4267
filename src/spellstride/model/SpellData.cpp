// The caster entry's fields as scenes author them.
#include "spellstride/model/SpellData.h"

#include "engine/core/reflect_json.h"
#include "spellstride/model/Spell.h"

void SpellData::reflect(engine::Fields<SpellData>& f) {
  f.field("Spell", &SpellData::Spell).field("spellUseEvent", &SpellData::spellUseEvent);
}
