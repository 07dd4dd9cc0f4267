// The particles' random numbers: a small generator of our own (SplitMix64), so the same seed
// gives the same effect on every machine and every run.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed = 1) : state_(seed) {}

  std::uint64_t next();
  // Uniform in [0, 1).
  float next01();
  // A unit direction, uniform over the cone of `halfAngleDegrees` around +z (180: any direction).
  glm::vec3 inCone(float halfAngleDegrees);

 private:
  std::uint64_t state_;
};

}  // namespace engine
