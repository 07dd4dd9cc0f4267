// A model's renderer: an enabled flag and its material slots. The part's shape comes from
// the collider beside it.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Laid over the part's lit colour by its alpha (a hit's flash); set by effects at run time,
  // never loaded or saved, and shared materials stay as they are.
  glm::vec4 tint{0.0f};

  static void reflect(Fields<MeshRenderer>& f);
};

}  // namespace engine
