// Narrow phase: whether two world shapes overlap, and how to push the first out of the second.
#pragma once

#include "engine/physics/shape.h"

#include <optional>

namespace engine {

struct Contact {
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit; moving the first shape along it separates them
  float depth = 0.0f;                  // how far it must move; 0 when the shapes just touch
};

// None when the shapes are apart; touching counts as a contact of depth 0.
std::optional<Contact> contact(const Shape& first, const Shape& second);

}  // namespace engine
