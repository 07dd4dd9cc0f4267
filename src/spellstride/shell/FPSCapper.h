// Sets a scene's frame rate when the scene loads.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

class FPSCapper : public engine::Component {
 public:
  std::int32_t fps_target = 60;

  void onAwake() override;

  static void reflect(engine::Fields<FPSCapper>& f);
};
