// A model's renderer as far as the game needs it: an enabled flag and its material slots.
#pragma once

#include "platform/component.h"

#include <memory>
#include <vector>

class Material;

class MeshRenderer : public engine::Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;

  static void reflect(engine::Fields<MeshRenderer>& f);
};
