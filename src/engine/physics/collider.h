// The base of every 3D collider: a shape placed by the object's transform, solid or a trigger.
// While enabled and active it takes part in the physics step, ray casts and controller moves.
#pragma once

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/shape.h"
#include "engine/physics/world_pose_cache.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  // A trigger reports overlaps through onTriggerEnter/onTriggerExit and blocks nothing.
  // Overlaps count only when one side moves: it has a Rigidbody (kinematic or not) on its
  // object or an ancestor, or it is a CharacterController. The calls reach every enabled
  // component of both objects in the physics step; when a side is disabled, deactivated or
  // destroyed, only the other side hears the exit.
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset of the shape from the object's origin, in local units

  int layer() const { return object().layer; }
  // The shape in world space and its axis-aligned box, computed from the transform even while
  // disabled. Made again only when the transform, a parent or one of the collider's fields
  // changed since the last call: most of a level stands still.
  struct Placed {
    Shape shape;
    Bounds bounds;
    bool finite = true;  // bounds.finite(), worked out once a placement
    std::uint64_t number = 0;  // a new one each time the shape is made again
  };
  const Placed& placed() const;
  Shape worldShape() const { return placed().shape; }
  Bounds bounds() const { return placed().bounds; }
  // True for colliders that move under their own control, as rigid bodies do.
  virtual bool movesItself() const { return false; }

  void onEnable() final;
  void onDisable() final;

 protected:
  template <class T>
  static void reflectCollider(Fields<T>& f) {
    f.field("isTrigger", &Collider::isTrigger);
    f.field("center", &Collider::center);
  }
  // The shape for a pose of the transform (its point is `center` in world space).
  virtual Shape shapeAt(const WorldPose& pose) const = 0;
  // The collider's own fields that shapeAt reads besides `center`.
  virtual std::array<float, 3> shapeFields() const = 0;

 private:
  friend class PhysicsService;
  friend class TriggerTracker;
  std::uint64_t simulationId_ = 0;  // non-zero while the physics service simulates it
  bool warnedShape_ = false;
  mutable WorldPoseCache pose_;
  mutable std::optional<Placed> placed_;
  mutable std::array<float, 3> shapeFields_{};
  mutable std::uint64_t placements_ = 0;
  // What the last physics step saw, so pairs of unchanged colliders keep their last result.
  struct Seen {
    std::uint64_t placement = 0;  // Placed::number: a shape made again counts as a change
    const Rigidbody* body = nullptr;
    bool solid = false;
    bool valid = false;
  };
  std::optional<Seen> seen_;
  // The body found for it last, and what the finding depended on.
  struct BodyLookup {
    std::uint64_t structureVersion = 0;
    std::uint64_t bodiesVersion = 0;
    Rigidbody* body = nullptr;
  };
  mutable std::optional<BodyLookup> body_;
  std::uint64_t changedAt_ = 0;  // the physics step that last saw it change
};

}  // namespace engine
