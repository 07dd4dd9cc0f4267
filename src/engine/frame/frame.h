// What a world shows in one frame: the cameras' parts, shadows and sprites, the particles, then
// the UI over the screen.
#pragma once

namespace engine {

class World;
struct DrawList;

void buildFrame(World& world, DrawList& list);

}  // namespace engine
