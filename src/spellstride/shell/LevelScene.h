// One entry of the LevelContainer catalogue: a level's number and its scene.
#pragma once

#include <cstdint>

#include "spellstride/shell/SceneReference.h"

struct LevelScene {
  std::int32_t Index = 0;
  ::SceneReference SceneReference;

  static void reflect(engine::Fields<LevelScene>& f);
};
