// One entry of the boot scene's level list.
#pragma once

#include "spellstride/shell/SceneReference.h"

struct SceneData {
  SceneReference scene;

  static void reflect(engine::Fields<SceneData>& f);
};
