/*
 * Binds the asset's settings record to its "data" key.
 */
#include "spellstride/shell/SettingsCreator.h"

#include "engine/core/reflect_json.h"

void SettingsCreator::reflect(engine::Fields<SettingsCreator>& f) { f.field("data", &SettingsCreator::data); }
