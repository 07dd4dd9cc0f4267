// A surface look for a renderer's material slot; the renderer reads its colour.
#pragma once

#include "engine/core/asset.h"

#include <glm/vec4.hpp>

namespace engine {

class Material : public Asset {
 public:
  glm::vec4 color{1.0f};

  static void reflect(Fields<Material>& f);
};

}  // namespace engine
