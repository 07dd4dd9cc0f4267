/*
 * Binds the scene's path to the "scenePath" JSON key.
 */
#include "spellstride/shell/SceneReference.h"

#include "engine/core/reflect_json.h"

void SceneReference::reflect(engine::Fields<SceneReference>& f) { f.field("scenePath", &SceneReference::scenePath); }
