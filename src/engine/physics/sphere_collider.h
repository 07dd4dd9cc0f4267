// A sphere collider; a non-uniform scale grows it by its largest axis, so it stays a sphere.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  static void reflect(Fields<SphereCollider>& f);

 protected:
  Shape shapeAt(const WorldPose& pose) const override;
  std::array<float, 3> shapeFields() const override { return {radius, 0.0f, 0.0f}; }
};

}  // namespace engine
