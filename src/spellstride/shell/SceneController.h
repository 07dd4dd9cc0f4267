// Turns the saved level into a loaded scene, through the fade panel when there is one.
#pragma once

#include <string>

#include "spellstride/shell/Singleton.h"

class SceneController : public Singleton<SceneController> {
 public:
  // Replaces every open scene; inside a frame, at the frame's end.
  void LoadScene(const std::string& sceneName);
  std::string GetActualSceneName() const;
  // Loads the boot list's entry for the saved level. A level past either end of the list
  // starts the first level again, saved as level 0; an empty list reloads this scene.
  void LoadLevel();

  static void reflect(engine::Fields<SceneController>& f);
};
