/*
 * Binds a catalogue entry's number and scene reference to their JSON keys.
 */
#include "spellstride/shell/LevelScene.h"

#include "engine/core/reflect_json.h"

void LevelScene::reflect(engine::Fields<LevelScene>& f) {
  f.field("Index", &LevelScene::Index);
  f.field("SceneReference", &LevelScene::SceneReference);
}
