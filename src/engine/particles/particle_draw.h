// Particles into every camera's part of the frame: billboards facing it, fading and shrinking
// as they age.
#pragma once

namespace engine {

class World;
struct DrawList;

void addParticles(World& world, DrawList& list);

}  // namespace engine
