/*
 * Binds a level list entry's scene to its JSON key.
 */
#include "spellstride/shell/SceneData.h"

#include "engine/core/reflect_json.h"

void SceneData::reflect(engine::Fields<SceneData>& f) { f.field("scene", &SceneData::scene); }
