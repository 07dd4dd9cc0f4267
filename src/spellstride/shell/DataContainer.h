// The boot scene's level list, kept for the whole run: LoadLevel indexes it by the saved
// level.
#pragma once

#include <vector>

#include "spellstride/shell/SceneData.h"
#include "spellstride/shell/Singleton.h"

class DataContainer : public Singleton<DataContainer> {
 public:
  std::vector<SceneData> data;

  static void reflect(engine::Fields<DataContainer>& f);
};
