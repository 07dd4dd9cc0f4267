// A surface look for a model's material slot; the renderer reads its colour.
#pragma once

#include "platform/asset.h"

#include <glm/vec4.hpp>

class Material : public engine::Asset {
 public:
  glm::vec4 color{1.0f};

  static void reflect(engine::Fields<Material>& f);
};
