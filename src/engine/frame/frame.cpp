/*
 * Fills one draw list from the world: buildDrawList first, then particles, and UI items into its
 * screenItems.
 */
#include "engine/frame/frame.h"

#include "engine/particles/particle_draw.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_list_builder.h"
#include "engine/ui/ui_draw.h"

namespace engine {

void buildFrame(World& world, DrawList& list) {
  buildDrawList(world, list);
  addParticles(world, list);
  addUi(world, list.screenItems);
}

}  // namespace engine
