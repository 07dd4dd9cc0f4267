// The spell assets, by the names asset files use.
#include "spellstride/model/register_model.h"

#include "engine/core/type_registry.h"
#include "spellstride/model/Spell.h"
#include "spellstride/model/SpellContainer.h"

void registerModelTypes() {
  auto& types = engine::types();
  types.asset<Spell>("Spell");
  types.asset<SpellContainer>("SpellContainer");
}
