// One live particle of an effect, in the effect's simulation space; a renderer draws each
// as a billboard of `size` and `colour` at the effect's worldPosition(particle).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 colour{1.0f};
};

}  // namespace engine
