// The spell catalogue: lookup by asset name and the authoring reload.
#include "spellstride/model/SpellContainer.h"

#include "engine/core/reflect_json.h"
#include "spellstride/model/Spell.h"

Spell* SpellContainer::GetSpellByName(const std::string& name) const {
  for (const auto& spell : Spells)
    if (spell && spell->assetName() == name) return spell.get();
  return nullptr;
}

void SpellContainer::LoadSpells() {
  // Let go first: a spell only this list kept in memory is no longer loaded.
  Spells.clear();
  Spells = Spell::loaded();
}

void SpellContainer::reflect(engine::Fields<SpellContainer>& f) { f.field("Spells", &SpellContainer::Spells); }
