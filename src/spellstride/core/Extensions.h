// Small helpers shared by the trigger handlers and the maths.
#pragma once

#include "engine/core/layer_mask.h"

namespace engine {
class Object;
}

class Extensions {
 public:
  // Layer 31 is the sign bit of a signed mask, so it never counts as inside.
  static bool IsGameObjectIn(engine::LayerMask lm, const engine::Object& obj);
  static float Remap(float value, float from1, float to1, float from2, float to2);
};
