// A capsule that moves only when told to, sliding along whatever solid collider it meets.
// It stands upright whatever its object's rotation. To triggers it counts as a moving
// collider. Not modelled: steps (a ledge blocks like a wall) and a climbing limit (any slope
// it is pushed up, it climbs; slopeLimit only decides what counts as ground).
#pragma once

#include "engine/physics/collider.h"

#include <cstdint>

namespace engine {

enum class CollisionFlags : std::uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool any(CollisionFlags flags, CollisionFlags of) {
  return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(of)) != 0;
}

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;       // end to end, caps included
  float slopeLimit = 45.0f;  // degrees from up within which a surface is ground

  // Moves by `motion` (world units), stopping at solid colliders and sliding along them.
  // Colliders on this object and its children are not obstacles. A disabled controller
  // stays put.
  CollisionFlags move(glm::vec3 motion);
  // Whether the last move touched ground below.
  bool isGrounded() const { return any(flags_, CollisionFlags::Below); }
  CollisionFlags collisionFlags() const { return flags_; }

  bool movesItself() const override { return true; }

  static void reflect(Fields<CharacterController>& f);

 protected:
  Shape shapeAt(const WorldPose& pose) const override;
  std::array<float, 3> shapeFields() const override { return {radius, height, 0.0f}; }

 private:
  CollisionFlags classify(glm::vec3 normal) const;

  CollisionFlags flags_ = CollisionFlags::None;
};

}  // namespace engine
