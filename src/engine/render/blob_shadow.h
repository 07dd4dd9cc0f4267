// A soft round shadow on the ground under its object, following it: the ground is the first
// solid collider below on a layer of groundMask, skipping the figure's own parts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/layer_mask.h"

namespace engine {

class Object;

class BlobShadow : public Component {
 public:
  float radius = 0.5f;      // on the ground, with the object standing on it
  float opacity = 0.45f;    // darkest at the centre
  float fadeHeight = 6.0f;  // metres above the ground where the shadow is gone
  LayerMask groundMask{~0u};
  Ref<Object> ownParts;  // a hierarchy the ray passes through (the figure's own limbs)

  static void reflect(Fields<BlobShadow>& f);
};

}  // namespace engine
