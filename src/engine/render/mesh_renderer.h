// A model's renderer: an enabled flag and its material slots. The part's shape comes from
// the collider beside it.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  static void reflect(Fields<MeshRenderer>& f);
};

}  // namespace engine
