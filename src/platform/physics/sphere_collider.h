// A sphere collider; a non-uniform scale grows it by its largest axis, so it stays a sphere.
#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape worldShape() const override;

  static void reflect(Fields<SphereCollider>& f) {
    reflectCollider(f);
    f.field("radius", &SphereCollider::radius);
  }
};

}  // namespace engine
