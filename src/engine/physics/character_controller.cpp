// The controller's move: collide-and-slide of its capsule among the solid colliders near its
// path, and what the pushes say about ground, ceiling and walls.
#include "engine/physics/character_controller.h"

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/physics/physics_service.h"
#include "engine/physics/slide.h"
#include "engine/physics/vector_checks.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSkin = 1e-4f;  // gap left after a push, so resting contact does not jitter

}  // namespace

Shape CharacterController::shapeAt(const WorldPose& pose) const {
  // A mirrored object has negative scale, which must not turn the radius or height negative. The
  // pose's rotation is left unused, so the capsule stays upright.
  const glm::vec3 s = glm::abs(pose.scale);
  return capsuleAlong(pose.point, glm::vec3(0.0f, 1.0f, 0.0f), radius * std::max(s.x, s.z), height * s.y);
}

CollisionFlags CharacterController::classify(glm::vec3 normal) const {
  // The clamp keeps the cosine from going below zero, where downward-facing normals would pass as
  // ground. At 45 degrees it is about 0.707: a normal.y of 0.8 is Below, -0.8 is Above and 0.5 is
  // Sides. The small tolerance lets a slope exactly at the limit count as ground.
  const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  if (normal.y >= groundCos - 1e-4f) return CollisionFlags::Below;
  if (normal.y <= -groundCos + 1e-4f) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}

CollisionFlags CharacterController::move(glm::vec3 motion) {
  // The early returns come before flags_ is cleared, so isGrounded keeps the answer of the last
  // move that ran.
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  if (!finite(motion)) {
    log::warning("PHYSICS: CharacterController.Move on '" + object().name + "' ignored a motion that is not a number");
    return CollisionFlags::None;
  }
  const Shape start = worldShape();
  if (!boundsOf(start).finite()) return CollisionFlags::None;
  // The box spans the capsule at both ends of the motion, and its 0.01 margin is wider than kSkin.
  const std::vector<Shape> obstacles = world().service<PhysicsService>().solidShapesNear(
      boundsOf(start).encapsulate(boundsOf(translated(start, motion))).expanded(0.01f), object());

  // Must be cleared before slide, whose callback adds to it for each reported normal. Touching
  // floor and wall in one move gives 4 | 1 = 5.
  flags_ = CollisionFlags::None;
  SlideOptions options{kSkin, [this](glm::vec3 normal) { flags_ = flags_ | classify(normal); }};
  const glm::vec3 offset = slide({start}, obstacles, motion, options);
  transform().translate(offset);
  return flags_;
}

void CharacterController::reflect(Fields<CharacterController>& f) {
  f.field("center", &CharacterController::center);
  f.field("radius", &CharacterController::radius);
  f.field("height", &CharacterController::height);
  f.field("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace engine
