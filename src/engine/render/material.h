// A surface look for a renderer's material slot; the renderer reads its colour.
#pragma once

#include "engine/core/asset.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Material : public Asset {
 public:
  glm::vec4 color{1.0f};
  // Tiles laid in world space, so a surface shows how fast one passes it: the size of a tile
  // in metres along the surface (none while zero) and the colour every other tile takes.
  glm::vec2 tileSize{0.0f};
  glm::vec4 tileColor{1.0f};

  static void reflect(Fields<Material>& f);
};

}  // namespace engine
