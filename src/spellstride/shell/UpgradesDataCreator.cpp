/*
 * Binds the asset's upgrade record to its "data" key.
 */
#include "spellstride/shell/UpgradesDataCreator.h"

#include "engine/core/reflect_json.h"

void UpgradesDataCreator::reflect(engine::Fields<UpgradesDataCreator>& f) {
  f.field("data", &UpgradesDataCreator::data);
}
