// Stepping the active effects.
#include "engine/particles/particle_service.h"

#include "engine/core/world.h"
#include "engine/particles/particle_random.h"
#include "engine/particles/particle_system.h"

#include <algorithm>

namespace engine {

void ParticleService::add(ParticleSystem& effect) {
  // An effect listed twice would be simulated twice a frame, so a repeated add changes nothing.
  if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end())
    effects_.push_back(effect.ref<ParticleSystem>());
}

void ParticleService::remove(ParticleSystem& effect) {
  // Refs whose effect is already gone are swept out in the same pass.
  std::erase_if(effects_, [&](const Ref<ParticleSystem>& e) { return !e || e.get() == &effect; });
}

std::uint32_t ParticleService::nextSeed() {
  // The count itself seeds a throwaway generator: the first call mixes 1, the second 2, so
  // consecutive effects get unrelated streams.
  ParticleRandom mix(++seedsHandedOut_);
  const auto seed = static_cast<std::uint32_t>(mix.next());
  // Zero is kept out because `randomSeed` uses it to mean unset.
  return seed != 0 ? seed : 1u;
}

std::size_t ParticleService::liveParticleCount() const {
  std::size_t n = 0;
  for (const auto& e : effects_)
    if (auto* effect = e.get()) n += effect->particleCount();
  return n;
}

void ParticleService::lateStep(World& world) {
  const float dt = world.clock().deltaTime;
  // A stop action may disable or destroy an effect mid-walk: walk a copy.
  const auto effects = effects_;
  // The copy can hold effects that an earlier one destroyed or disabled, hence the fresh checks;
  // effects added meanwhile wait for the next frame.
  for (const auto& e : effects)
    if (ParticleSystem* effect = e.get(); effect && !effect->idle() && effect->isActiveAndEnabled())
      World::guarded(*effect, [&] { effect->simulate(dt); });
}

}  // namespace engine
