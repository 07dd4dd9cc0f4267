// SplitMix64, and directions spread evenly over a spherical cap.
#include "engine/particles/particle_random.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::uint64_t ParticleRandom::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float ParticleRandom::next01() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

glm::vec3 ParticleRandom::inCone(float halfAngleDegrees) {
  const float cosMax = std::cos(glm::radians(std::clamp(halfAngleDegrees, 0.0f, 180.0f)));
  // Uniform height on the cap gives uniform area: Archimedes' hat-box theorem.
  const float z = cosMax + (1.0f - cosMax) * next01();
  const float phi = 2.0f * std::numbers::pi_v<float> * next01();
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace engine
