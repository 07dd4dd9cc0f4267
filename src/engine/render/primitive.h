// A draw-only shape for the MeshRenderer beside it, for a look that has no collider: nothing
// in the rules meets it. Where the object has a collider, the collider is the shape instead.
#pragma once

#include "engine/core/component.h"

#include <array>
#include <glm/vec3.hpp>
#include <string_view>

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder };
inline const std::array<std::string_view, 3>& enumNames(PrimitiveKind) {
  static constexpr std::array<std::string_view, 3> names = {"Box", "Sphere", "Cylinder"};
  return names;
}

class Primitive : public Component {
 public:
  PrimitiveKind shape = PrimitiveKind::Box;
  glm::vec3 size{1.0f};  // the box's sides; the sphere's or cylinder's diameters and height
  glm::vec3 center{0.0f};

  static void reflect(Fields<Primitive>& f);
};

}  // namespace engine
