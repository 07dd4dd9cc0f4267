/*
 * Binds the settings record's one flag to its JSON key.
 */
#include "spellstride/shell/ProjectSettingsData.h"

#include "engine/core/reflect_json.h"

void ProjectSettingsData::reflect(engine::Fields<ProjectSettingsData>& f) {
  f.field("clearUserDataAtStart", &ProjectSettingsData::clearUserDataAtStart);
}
