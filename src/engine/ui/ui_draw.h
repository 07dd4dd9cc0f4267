// The screen-space UI into the frame's screen items: root canvases by sorting order, each tree
// parent first, then the open drop-down lists over everything; the stand-in looks of controls
// without graphics.
#pragma once

#include "engine/render/draw_list.h"

#include <vector>

namespace engine {

class World;

void addUi(World& world, std::vector<ScreenDraw>& items);

}  // namespace engine
