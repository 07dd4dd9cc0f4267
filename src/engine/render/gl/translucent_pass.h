// See-through parts (a material colour with alpha below 1), drawn after the opaque ones in the
// order the draw list gives (farthest first), blended over what is there without writing depth,
// inner faces before outer ones so a bubble shows its far side through its near one.
#pragma once

#include "engine/render/draw_list.h"

#include <functional>
#include <vector>

namespace engine {

class TranslucentPass {
 public:
  // Calls `drawOne` for every piece of every part, with blending on, depth tested but not
  // written; the GL state is left as the opaque pass expects it.
  static void draw(const std::vector<TranslucentDraw>& parts, const std::function<void(const MeshDraw&)>& drawOne);
};

}  // namespace engine
