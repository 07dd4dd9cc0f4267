/*
 * Binds the upgrade record's one flag to its JSON key.
 */
#include "spellstride/shell/UpgradeData.h"

#include "engine/core/reflect_json.h"

void UpgradeData::reflect(engine::Fields<UpgradeData>& f) { f.field("example", &UpgradeData::example); }
