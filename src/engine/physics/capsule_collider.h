// A capsule collider along one of the object's local axes.
#pragma once

#include "engine/physics/collider.h"

#include <array>
#include <string_view>

namespace engine {

enum class CapsuleDirection { X, Y, Z };
inline std::array<std::string_view, 3> enumNames(CapsuleDirection) { return {"X", "Y", "Z"}; }

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  CapsuleDirection direction = CapsuleDirection::Y;

  static void reflect(Fields<CapsuleCollider>& f);

 protected:
  Shape shapeAt(const WorldPose& pose) const override;
  std::array<float, 3> shapeFields() const override {
    return {radius, height, static_cast<float>(static_cast<int>(direction))};
  }

 private:
  int axisIndex() const;
  mutable bool warnedDirection_ = false;
};

}  // namespace engine
