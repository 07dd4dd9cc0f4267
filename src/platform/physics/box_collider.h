// A box collider. It turns with its object: the world shape is an oriented box.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};  // local units; the object's world scale stretches it

  Shape worldShape() const override;

  static void reflect(Fields<BoxCollider>& f) {
    reflectCollider(f);
    f.field("size", &BoxCollider::size);
  }
};

}  // namespace engine
