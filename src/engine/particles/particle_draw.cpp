#include "engine/particles/particle_draw.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draw_list.h"

#include <algorithm>

namespace engine {

namespace {

void addTo(World& world, CameraDraw& camera) {
  for (const ParticleSystem* system : world.findAll<ParticleSystem>()) {
    for (const Particle& p : system->particles()) {
      // Fading and shrinking towards the end of its life, so a trail tapers and a burst dies out.
      const float age = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
      const float half = p.size * 0.5f * (1.0f - 0.4f * age);
      const glm::vec3 c = system->worldPosition(p);
      const glm::vec3 r = camera.right * half, u = camera.up * half;
      camera.particles.push_back({.corners = {c - r - u, c + r - u, c + r + u, c - r + u},
                                  .color = glm::vec4(glm::vec3(p.colour), p.colour.a * (1.0f - age * age))});
    }
  }
}

}  // namespace

void addParticles(World& world, DrawList& list) {
  for (CameraDraw& camera : list.cameras) addTo(world, camera);
}

}  // namespace engine
