// The ears of the scene, usually on the camera: spatial sources are heard from here, to the
// left or right of its right-hand axis. The newest enabled listener is the one in use.
#pragma once

#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

  static void reflect(Fields<AudioListener>&) {}
};

}  // namespace engine
