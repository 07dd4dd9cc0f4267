// Gathers what the render components of a world show into a DrawList: the cameras by depth
// with their parts, shadows and sprites. The modules drawn above this one add theirs after it
// (engine/frame puts a whole frame together).
#pragma once

#include "engine/render/draw_list.h"

namespace engine {

class World;

void buildDrawList(World& world, DrawList& list);

}  // namespace engine
