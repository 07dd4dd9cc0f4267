// A model's renderer: an enabled flag, its material slots and the shape it draws, taken once
// when it wakes from the collider beside it (the part's shape in the rules) or, for a look
// that has no collider, from its Primitive.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <vector>

namespace engine {

struct MeshShape {
  enum class Kind { None, Box, Sphere, Cylinder, Capsule };
  Kind kind = Kind::None;
  glm::vec3 center{0.0f};
  // A box's sides, a sphere's or cylinder's diameters and height; a capsule's diameter
  // (x and z) and the length of its shaft between the caps (y).
  glm::vec3 size{1.0f};
  glm::mat4 axis{1.0f};  // a capsule's: the unit cylinder's y axis onto its direction
};

class MeshRenderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Laid over the part's lit colour by its alpha (a hit's flash); set by effects at run time,
  // never loaded or saved, and shared materials stay as they are.
  glm::vec4 tint{0.0f};
  MeshShape shape;

  const Material* material() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }

  void onAwake() override;
  static void reflect(Fields<MeshRenderer>& f);
};

}  // namespace engine
