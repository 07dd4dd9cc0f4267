// A scene named by its path under assets/ ("Scenes/Level1.json"), as the level catalogues
// and the boot list hold it.
#pragma once

#include <string>

#include "engine/core/reflect.h"

class SceneReference {
 public:
  std::string scenePath;

  const std::string& ScenePath() const { return scenePath; }
  void ScenePath(std::string path) { scenePath = std::move(path); }
  explicit operator std::string() const { return scenePath; }

  static void reflect(engine::Fields<SceneReference>& f);
};
