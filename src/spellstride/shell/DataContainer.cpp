/*
 * Names the level list "data" for scene files.
 */
#include "spellstride/shell/DataContainer.h"

#include "engine/core/reflect_json.h"

void DataContainer::reflect(engine::Fields<DataContainer>& f) { f.field("data", &DataContainer::data); }
