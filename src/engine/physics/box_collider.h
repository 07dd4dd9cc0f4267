// A box collider. It turns with its object: the world shape is an oriented box.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // local units; the object's world scale stretches it

  static void reflect(Fields<BoxCollider>& f);

 protected:
  Shape shapeAt(const WorldPose& pose) const override;
  std::array<float, 3> shapeFields() const override { return {size.x, size.y, size.z}; }
};

}  // namespace engine
