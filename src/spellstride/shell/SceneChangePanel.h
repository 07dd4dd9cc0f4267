// The full-screen fade that covers a scene change: fade in, swap the scene, fade out.
// It lives on a persistent object so the fade out runs on in the new scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/image.h"

class SceneChangePanel : public engine::Component {
 public:
  // The one panel, or none.
  static inline engine::Ref<SceneChangePanel> instance;

  engine::Ref<engine::Image> image;

  // Fades the image in over 0.5 s, then loads `scene` while it fades out over 1 s, the fade out
  // on the host's time so that it goes on through a pause.
  // Without an image there is nothing to fade: the scene loads at once.
  void MakeTransition(const std::string& scene);

  void onAwake() override;

  static void reflect(engine::Fields<SceneChangePanel>& f);
};
