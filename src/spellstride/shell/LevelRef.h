// A reference to a level's scene, for data that names one level.
#pragma once

#include "spellstride/shell/SceneReference.h"

struct LevelRef {
  SceneReference LevelSceneReference;

  static void reflect(engine::Fields<LevelRef>& f);
};
