/*
 * Binds the struct's single scene reference to its JSON key.
 */
#include "spellstride/shell/LevelRef.h"

#include "engine/core/reflect_json.h"

void LevelRef::reflect(engine::Fields<LevelRef>& f) { f.field("LevelSceneReference", &LevelRef::LevelSceneReference); }
