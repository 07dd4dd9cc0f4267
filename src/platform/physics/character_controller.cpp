// Collide-and-slide: the motion is cut into pieces shorter than the capsule's radius (so it
// cannot pass through a thin wall); after each piece the capsule is pushed out of every solid
// collider along the contact normal, and what is left of the motion loses its part into
// that surface, so it slides along it.
#include "platform/physics/character_controller.h"

#include "platform/log.h"
#include "platform/physics/contact.h"
#include "platform/physics/physics_service.h"
#include "platform/world.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kMaxPieces = 32;
constexpr int kPushPasses = 4;
constexpr float kSkin = 1e-4f;  // gap left after a push, so resting contact does not jitter

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Shape CharacterController::worldShape() const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  return capsuleAlong(worldCenter(), glm::vec3(0.0f, 1.0f, 0.0f), radius * std::max(s.x, s.z), height * s.y);
}

CollisionFlags CharacterController::classify(glm::vec3 normal) const {
  const float groundCos = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));
  if (normal.y >= groundCos - 1e-4f) return CollisionFlags::Below;
  if (normal.y <= -groundCos + 1e-4f) return CollisionFlags::Above;
  return CollisionFlags::Sides;
}

CollisionFlags CharacterController::Move(glm::vec3 motion) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  if (!finite(motion)) {
    log::warning("PHYSICS: CharacterController.Move on '" + object().name + "' ignored a motion that is not a number");
    return CollisionFlags::None;
  }
  const Shape start = worldShape();
  if (!boundsOf(start).finite()) return CollisionFlags::None;
  const std::vector<Shape> obstacles = world().service<PhysicsService>().solidShapesNear(
      boundsOf(start).encapsulate(boundsOf(translated(start, motion))).expanded(0.01f), object());

  const float piece = std::max(thickness(start) * 0.5f, 0.01f);
  const int pieces = std::clamp(static_cast<int>(std::ceil(glm::length(motion) / piece)), 1, kMaxPieces);
  glm::vec3 offset(0.0f), remaining = motion;
  flags_ = CollisionFlags::None;
  for (int i = 0; i < pieces; ++i) {
    const glm::vec3 step = remaining / static_cast<float>(pieces - i);
    offset += step;
    remaining -= step;
    for (int pass = 0; pass < kPushPasses; ++pass) {
      bool pushed = false;
      for (const Shape& obstacle : obstacles) {
        const auto hit = contact(translated(start, offset), obstacle);
        if (!hit || hit->depth <= 0.0f) continue;
        offset += hit->normal * (hit->depth + kSkin);
        remaining -= hit->normal * std::min(glm::dot(remaining, hit->normal), 0.0f);
        flags_ = flags_ | classify(hit->normal);
        pushed = true;
      }
      if (!pushed) break;
    }
  }
  transform().translate(offset);
  return flags_;
}

}  // namespace engine
