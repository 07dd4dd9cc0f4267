// The particle service: steps every active effect once per frame, after the late steps, so
// effects placed or moved during the frame emit from where they now are.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/service.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem;

class ParticleService : public Service {
 public:
  void add(ParticleSystem& effect);
  void remove(ParticleSystem& effect);
  // Seeds for effects without their own, in the order they are asked for: repeatable runs.
  std::uint32_t nextSeed();
  std::size_t liveParticleCount() const;

  void lateStep(World& world) override;

 private:
  std::vector<Ref<ParticleSystem>> effects_;
  std::uint32_t seedsHandedOut_ = 0;
};

}  // namespace engine
